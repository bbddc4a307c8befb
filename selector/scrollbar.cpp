// The scroll bar beside the tagline window: arrows, track and thumb, the
// jump to a track row and the row tones.
#include <algorithm>

#include "gadgets.h"
#include "strutil.h"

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

void PutThumb(Selector& s, int v, int row) {
  DrawTrack(s, v);
  s.con.WriteChar(row, 78, s.style[kThumbChar], s.colour[kThumbColor]);
}

void ThumbUpdate(Selector& s, bool force) {
  if (s.tags.count <= 3) return;
  int v = s.Visible();
  int trackLen = v - 3;
  int32_t pct = int32_t(s.current) * 100 / s.tags.count;
  int32_t off = pct * trackLen / 100;
  if (off > 1) ++off;
  off = std::clamp<int32_t>(off, 0, trackLen);
  if (pct != s.lastPct || force) {
    PutThumb(s, v, 5 + int(off));
    s.lastPct = int(pct);
  }
  if (s.toneFlag && s.soundOn) RowTone(s);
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

// The command loop and the commands call this after the highlight was moved
// by a key, a click on a tagline or a command; none of these is a click on
// the scroll bar, so the tone of an earlier track click ends here.
void UpdateThumb(Selector& s, bool force) {
  s.toneFlag = false;
  ThumbUpdate(s, force);
}

void UpdateThumbAfterClick(Selector& s) { ThumbUpdate(s, false); }

void RowTone(Selector& s) {
  int i = std::clamp(s.toneRow - 5, 0, int(kScrollTones.size()) - 1);
  int f = kScrollTones[size_t(i)];
  Tone(s.con, f);
  if (!s.con.Shift().scrollLock) return;
  int row = s.con.Rows() - 1;
  s.con.WriteText(row, 72, std::string(8, ' '), 15);
  s.con.WriteText(row, 72, std::to_string(f), 15);
}

// The percentage is worked out in 16 bits and the item in 32, as the track
// has always done: the first and last cells reach the ends exactly.
void JumpToTrackRow(Selector& s, int row) {
  int v = s.Visible();
  int count = s.tags.count;
  int trackLen = v - 3;
  PutThumb(s, v, row);
  int16_t pct = int16_t(int16_t((row - 5) * 100) / int16_t(trackLen));
  int32_t cur = int32_t(count) * pct / 100;
  s.current = int(std::clamp<int32_t>(cur, 1, count));
  int highestTop = std::max(1, count - v + 1);
  if (row == 5) {
    s.top = s.current = 1;
  } else if (row == v + 2) {
    s.top = highestTop;
    s.current = count;
  } else {
    s.top = std::clamp(s.current - row + 3, 1, highestTop);
  }
}

}  // namespace ql3
