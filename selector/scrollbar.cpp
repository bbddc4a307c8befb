// The scroll bar beside the tagline window: arrows, track and thumb.
#include <algorithm>

#include "selector.h"

namespace ql3 {

const std::array<int, 58> kScrollTones = {
    196,  208,  220,  233,  247,  262,  277,  294,  311,  330,  349,  370,  392,  415,  440,
    466,  494,  523,  554,  587,  622,  659,  698,  740,  784,  831,  880,  932,  988,  1047,
    1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865, 2093, 2217, 2349, 2490, 2637,
    2794, 2960, 3136, 3322, 3520, 3729, 4186, 4435, 4699, 4980, 5274, 5588, 5920};

namespace {

void DrawTrack(Selector& s, int v) {
  for (int r = 5; r <= v + 2; ++r)
    s.con.WriteChar(r, 78, s.style[kTrackChar], s.colour[kTrackColor]);
}

}  // namespace

void DrawScrollBar(Selector& s) {
  if (s.tags.count <= 3) return;
  int v = s.Visible();
  s.con.WriteChar(4, 78, s.style[kUpArrowChar], s.colour[kArrowColor]);
  DrawTrack(s, v);
  s.con.WriteChar(v + 3, 78, s.style[kDownArrowChar], s.colour[kArrowColor]);
  UpdateThumb(s, true);
}

void UpdateThumb(Selector& s, bool force) {
  if (s.tags.count <= 3) return;
  int v = s.Visible();
  int trackLen = v - 3;
  int32_t pct = int32_t(s.current) * 100 / s.tags.count;
  int32_t off = pct * trackLen / 100;
  if (off > 1) ++off;
  off = std::clamp<int32_t>(off, 0, trackLen);
  if (pct != s.lastPct || force) {
    DrawTrack(s, v);
    s.con.WriteChar(5 + int(off), 78, s.style[kThumbChar], s.colour[kThumbColor]);
    s.lastPct = int(pct);
  }
  if (s.toneFlag && s.soundOn) {
    size_t i = size_t(std::clamp(s.toneRow - 5, 0, int(kScrollTones.size()) - 1));
    Tone(s.con, kScrollTones[i]);
  }
}

}  // namespace ql3
