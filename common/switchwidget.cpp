// DrawSwitch and DrawNumber.
#include "switchwidget.h"

#include <string>

namespace ql3 {

namespace {
constexpr int kFull = 219, kUpperHalf = 223, kLowerHalf = 220;
}

void DrawSwitch(Console& con, int value, const Zone& zone, int onColour, int offColour,
                bool animate, bool movePointer) {
  const int col = zone.left;
  const bool on = value != 0;
  const int newRow = on ? zone.top : zone.bottom;
  const int oldRow = on ? zone.bottom : zone.top;
  const int newColour = on ? onColour : offColour;
  const int oldColour = on ? offColour : onColour;
  if (animate) {
    // Leaving the bottom row the block shrinks to its upper half, and it
    // grows into the top row from below; the other way round going down.
    const int leaving = on ? kUpperHalf : kLowerHalf;
    const int arriving = on ? kLowerHalf : kUpperHalf;
    con.WriteChar(oldRow, col, kFull, oldColour);
    con.PauseMs(20);
    con.WriteChar(oldRow, col, leaving, oldColour);
    con.PauseMs(20);
    con.WriteChar(oldRow, col, ' ', 7);
    con.PauseMs(20);
    con.WriteChar(newRow, col, arriving, newColour);
    con.PauseMs(20);
  }
  for (int r = zone.top; r <= zone.bottom; ++r) con.WriteChar(r, col, ' ', 7);
  con.WriteChar(newRow, col, kFull, newColour);
  if (movePointer) con.MovePointer(zone.top, col);
}

void DrawNumber(Console& con, int value, const Zone& zone, int attr) {
  int v = value % 100;
  if (v < 0) v = -v;
  std::string digits{char('0' + v / 10), char('0' + v % 10)};
  con.WriteText(zone.top + 2, zone.left + 11, digits, attr);
}

}  // namespace ql3
