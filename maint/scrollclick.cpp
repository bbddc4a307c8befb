// A primary click in the scroll bar column: the arrows step while held,
// the track jumps, the thumb drags.
#include <algorithm>

#include "maint.h"

namespace ql3 {

namespace {

// The item a track row stands for.
int TrackItem(int row, int count, int v) {
  // Scales the row's place in the track to a percentage, then to an item: count 200, v 23, row 15
  // gives (10 * 100 / 20) = 50%, so item 100.
  int item = count * ((row - 5) * 100 / std::max(1, v - 3)) / 100;
  return std::clamp(item, 1, count);
}

void JumpToRow(Maint& m, int row) {
  int n = m.Count(), v = m.Visible();
  int item = TrackItem(row, n, v);
  // The track ends pin the list: at or above row 5 the first item is at the top, at or below row v
  // + 2 the last item shows with the last page.
  if (row <= 5) {
    item = 1;
    m.view.top = 1;
  } else if (row >= v + 2) {
    item = n;
    m.view.top = std::max(1, n - v + 1);
  } else {
    // In between, top is chosen so the item sits near the clicked row, kept within 1 to n - v + 1.
    m.view.top = std::clamp(item - (row - 4), 1, std::max(1, n - v + 1));
  }
  m.view.current = item;
  UpdateThumb(m);
  DrawList(m);
}

}  // namespace

void ScrollBarClick(Maint& m, int row, int col) {
  int v = m.Visible();
  int ch = m.con.ReadChar(row, col);
  // Row 4 and row v + 3 are the arrows: the mouse is held to the arrow's cell and the highlight
  // steps once per pause until the left button is let go, then the whole screen is the mouse range
  // again.
  if (row == 4 || row == v + 3) {
    int step = row == 4 ? -1 : +1;
    m.con.MouseRange(row, col, row, col);
    do {
      m.view.current = std::clamp(m.view.current + step, 1, m.Count());
      BringIntoView(m.view, m.view.current, m.Count());
      UpdateThumb(m);
      DrawList(m);
      m.con.Pause(1);
    } while ((m.con.MouseButtons() & kButtonLeft) != 0);
    m.con.MouseRange(1, 1, m.rows, 80);
    return;
  }
  // A press on the thumb drags it: the mouse is held to the track's column and the list jumps each
  // time the pointer's row changes.
  if (ch == m.style[kThumbChar]) {
    m.con.MouseRange(5, col, v + 2, col);
    int last = 0;
    while ((m.con.MouseButtons() & kButtonLeft) != 0) {
      int b = 0, r = 0, c = 0;
      m.con.MouseState(b, r, c);
      if (r != last) JumpToRow(m, r);
      last = r;
      m.con.Pause(1);
    }
    m.con.MouseRange(1, 1, m.rows, 80);
    return;
  }
  // Any other row of the track jumps there once.
  if (row >= 5 && row <= v + 2) JumpToRow(m, row);
}

}  // namespace ql3
