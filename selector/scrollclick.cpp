// Clicks on the scroll bar: the thumb is dragged, the track jumps, the
// arrows step while the button is held. Every hold is followed by polling
// the mouse state, which waits for the next tick when nothing happens.
#include <algorithm>

#include "gadgets.h"

namespace ql3 {

namespace {

bool PrimaryHeld(Console& con, int& row) {
  int buttons = 0, col = 0;
  con.MouseState(buttons, row, col);
  return (buttons & kButtonLeft) != 0;
}

void FreePointer(Selector& s) {
  if (s.soundOn) EndSound(s.con);
  s.con.MouseRange(1, 1, s.con.Rows(), s.con.Cols());
}

// The thumb follows the pointer along the track until the button is let go.
void DragThumb(Selector& s, int row) {
  Console& con = s.con;
  int v = s.Visible();
  con.MouseRange(5, 78, v + 2, 78);
  con.HidePointer();
  if (s.soundOn) StartSound(con);
  s.toneFlag = true;
  s.toneRow = row;
  int last = row;
  int r = row;
  while (PrimaryHeld(con, r)) {
    if (r != last) {
      last = r;
      JumpToTrackRow(s, r);
      CallPicker(s, kPickDisplayOnly);
      con.Delay(75);
    }
    s.toneRow = r;
    if (s.soundOn) RowTone(s);
  }
  FreePointer(s);
  con.ShowPointer();
  // The jump is followed by the thumb update: the thumb leaves the row it
  // was dragged to for the row the new item gives.
  UpdateThumbAfterClick(s);
}

// One step per round while the arrow is held; a short click steps once.
void StepArrow(Selector& s, int row, int step) {
  Console& con = s.con;
  con.MouseRange(row, 78, row, 78);
  if (s.soundOn) StartSound(con);
  int r = row;
  do {
    s.current = std::clamp(s.current + step, 1, s.tags.count);
    KeepVisible(s);
    UpdateThumb(s);
    CallPicker(s, kPickDisplayOnly);
    con.Delay(50);
  } while (PrimaryHeld(con, r));
  FreePointer(s);
}

}  // namespace

bool ScrollBarClick(Selector& s, int row, int col) {
  if (col != 78 || s.tags.count <= 3) return false;
  int v = s.Visible();
  if (row < 4 || row > v + 3) return false;
  int ch = s.con.ReadChar(row, col);
  int up = s.style[kUpArrowChar], down = s.style[kDownArrowChar];
  bool onTrack = row >= 5 && row <= v + 2;
  if (onTrack && ch == s.style[kThumbChar]) {
    DragThumb(s, row);
  } else if (onTrack && ch == s.style[kTrackChar]) {
    s.toneFlag = true;
    s.toneRow = row;
    JumpToTrackRow(s, row);
    UpdateThumbAfterClick(s);
  } else if (ch == up || ch == down) {
    s.toneFlag = false;
    bool goesUp = up != down ? ch == up : row == 4;
    StepArrow(s, row, goesUp ? -1 : 1);
  } else {
    s.toneFlag = false;
    return false;
  }
  s.redraw = true;
  return true;
}

}  // namespace ql3
