// The tagline window on the list screen, in the colour set's frame style
// and colours, and the scroll bar in its right edge with its musical track
// (each track row a tone).
#include <algorithm>

#include "gadgets.h"
#include "strutil.h"

namespace ql3 {

const std::array<int, 58> kScrollTones = {
    196,  208,  220,  233,  247,  262,  277,  294,  311,  330,  349,  370,  392,  415,  440,
    466,  494,  523,  554,  587,  622,  659,  698,  740,  784,  831,  880,  932,  988,  1047,
    1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865, 2093, 2217, 2349, 2490, 2637,
    2794, 2960, 3136, 3322, 3520, 3729, 4186, 4435, 4699, 4980, 5274, 5588, 5920};

ListScreen TagListScreen(const Selector& s) {
  return ListScreen{kTagListGeometry, s.cs, s.Visible()};
}

int HotMarker(const Selector& s) { return s.mode == BrowseMode::kFileList ? '%' : 0; }

namespace {

ScrollPosition Position(const Selector& s) { return {s.tags.count, s.current, s.top}; }

// Sounds the tone of a track row; with Scroll Lock on the frequency is shown
// on row R - 1 from column 72.
void RowTone(Selector& s, int trackRow) {
  int i = std::clamp(trackRow - 5, 0, int(kScrollTones.size()) - 1);
  int f = kScrollTones[size_t(i)];
  Tone(s.con, f);
  if (!s.con.Shift().scrollLock) return;
  int row = s.con.Rows() - 1;
  s.con.WriteText(row, 72, std::string(8, ' '), 15);
  s.con.WriteText(row, 72, std::to_string(f), 15);
}

}  // namespace

// The command loop and the commands call this after the highlight was moved
// by a key, a click on a tagline or a command.
void UpdateThumb(Selector& s, bool force) {
  TagListScreen(s).Bar().UpdateThumb(s.con, Position(s), s.lastPct, force);
}

bool ScrollBarClick(Selector& s, int row, int col) {
  ScrollPosition pos = Position(s);
  ScrollBarHooks hooks;
  hooks.showList = [&] {
    s.current = pos.current;
    s.top = pos.top;
    CallPicker(s, kPickDisplayOnly);
  };
  if (s.soundOn) hooks.tone = [&](int trackRow) { RowTone(s, trackRow); };
  bool took = TagListScreen(s).ScrollBarClick(s.con, row, col, pos, s.lastPct, hooks);
  s.current = pos.current;
  s.top = pos.top;
  if (took) s.redraw = true;
  return took;
}

}  // namespace ql3
