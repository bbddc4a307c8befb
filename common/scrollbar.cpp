// The scroll bar: drawing, the thumb's place, the track jump and the clicks.
// Every hold is followed by polling the mouse state, which waits for input
// (or, after a step, for the next tick) when nothing happens, so a held
// button never spins.
#include "scrollbar.h"

#include <algorithm>

#include "dialogs.h"

namespace ql3 {

namespace {

bool PrimaryHeld(Console& con, int& row) {
  int buttons = 0, col = 0;
  con.HeldState(buttons, row, col);
  return (buttons & kButtonLeft) != 0;
}

void Wait(Console& con, const ScrollBarHooks& hooks, int amount) {
  if (hooks.pauseInMs) {
    con.PauseMs(amount);
  } else {
    con.Delay(amount);
  }
}

void FreePointer(Console& con, const ScrollBarHooks& hooks) {
  if (hooks.tone) EndSound(con);
  con.MouseRange(1, 1, con.Rows(), con.Cols());
}

}  // namespace

void ScrollPosition::KeepVisible(int rows) {
  if (current < top) top = current;
  if (current > top + rows - 1) top = current - rows + 1;
  if (top < 1) top = 1;
}

void ScrollBar::Draw(Console& con, const ScrollPosition& pos, int& lastPercent) const {
  if (!ShownFor(pos.count)) return;
  con.WriteChar(firstRow, column, look.upChar, look.arrowAttr);
  for (int r = TrackTop(); r <= TrackBottom(); ++r) con.WriteChar(r, column, look.trackChar, look.trackAttr);
  con.WriteChar(DownRow(), column, look.downChar, look.arrowAttr);
  UpdateThumb(con, pos, lastPercent, true);
}

void ScrollBar::PutThumb(Console& con, int row) const {
  for (int r = TrackTop(); r <= TrackBottom(); ++r) con.WriteChar(r, column, look.trackChar, look.trackAttr);
  con.WriteChar(row, column, look.thumbChar, look.thumbAttr);
}

int ScrollBar::ThumbRow(int percent) const {
  int trackLen = rows - 3;
  int32_t off = int32_t(percent) * trackLen / 100;
  if (off > 1) ++off;
  return TrackTop() + int(std::clamp<int32_t>(off, 0, trackLen));
}

void ScrollBar::UpdateThumb(Console& con, const ScrollPosition& pos, int& lastPercent,
                            bool force) const {
  if (!ShownFor(pos.count)) return;
  int pct = int(int32_t(pos.current) * 100 / pos.count);
  if (pct == lastPercent && !force) return;
  PutThumb(con, ThumbRow(pct));
  lastPercent = pct;
}

// The percentage is worked out in 16 bits and the item in 32, as the track
// has always done: the first and last cells reach the ends exactly.
ScrollPosition ScrollBar::TrackJump(int row, int count) const {
  int trackLen = rows - 3;
  int16_t pct = int16_t(int16_t((row - TrackTop()) * 100) / int16_t(trackLen));
  ScrollPosition pos{count, 1, 1};
  pos.current = int(std::clamp<int32_t>(int32_t(count) * pct / 100, 1, count));
  int highestTop = std::max(1, count - rows + 1);
  if (row == TrackTop()) {
    pos.top = pos.current = 1;
  } else if (row == TrackBottom()) {
    pos.top = highestTop;
    pos.current = count;
  } else {
    pos.top = std::clamp(pos.current - row + firstRow - 1, 1, highestTop);
  }
  return pos;
}

void ScrollBar::Jump(Console& con, int row, ScrollPosition& pos) const {
  PutThumb(con, row);
  pos = TrackJump(row, pos.count);
}

bool ScrollBar::Click(Console& con, int row, int col, ScrollPosition& pos, int& lastPercent,
                      const ScrollBarHooks& hooks) const {
  if (col != column || !ShownFor(pos.count)) return false;
  if (row < firstRow || row > DownRow()) return false;
  int ch = con.ReadChar(row, col);
  bool onTrack = row >= TrackTop() && row <= TrackBottom();
  if (onTrack && ch == look.thumbChar) {
    Drag(con, row, pos, lastPercent, hooks);
  } else if (onTrack && ch == look.trackChar) {
    Jump(con, row, pos);
    UpdateThumb(con, pos, lastPercent, false);
    if (hooks.tone) hooks.tone(row);
  } else if (ch == look.upChar || ch == look.downChar) {
    bool goesUp = look.upChar != look.downChar ? ch == look.upChar : row == firstRow;
    Step(con, row, goesUp ? -1 : 1, pos, lastPercent, hooks);
  } else {
    return false;
  }
  return true;
}

// The thumb follows the pointer along the track until the button is let go.
void ScrollBar::Drag(Console& con, int row, ScrollPosition& pos, int& lastPercent,
                     const ScrollBarHooks& hooks) const {
  con.MouseRange(TrackTop(), column, TrackBottom(), column);
  con.HidePointer();
  if (hooks.tone) StartSound(con);
  int last = row, r = row, toneRow = row;
  while (PrimaryHeld(con, r)) {
    if (r != last) {
      last = r;
      Jump(con, r, pos);
      if (hooks.showList) hooks.showList();
      Wait(con, hooks, hooks.dragPause);
    }
    toneRow = r;
    if (hooks.tone) hooks.tone(toneRow);
  }
  FreePointer(con, hooks);
  con.ShowPointer();
  // The jump is followed by the thumb update: the thumb leaves the row it
  // was dragged to for the row the new item gives.
  UpdateThumb(con, pos, lastPercent, false);
  if (hooks.tone) hooks.tone(toneRow);
}

// One step per round while the arrow is held; a short click steps once.
void ScrollBar::Step(Console& con, int row, int step, ScrollPosition& pos, int& lastPercent,
                     const ScrollBarHooks& hooks) const {
  con.MouseRange(row, column, row, column);
  if (hooks.tone) StartSound(con);
  int r = row;
  do {
    pos.current = std::clamp(pos.current + step, 1, pos.count);
    pos.KeepVisible(rows);
    UpdateThumb(con, pos, lastPercent, false);
    if (hooks.showList) hooks.showList();
    Wait(con, hooks, hooks.arrowPause);
  } while (PrimaryHeld(con, r));
  FreePointer(con, hooks);
}

}  // namespace ql3
