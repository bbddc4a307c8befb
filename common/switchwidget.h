// The on/off switch and the two-digit number of the full-screen editors.
// Both live in a hot zone of the screen's table.
#pragma once

#include "console.h"

namespace ql3 {

// A switch fills one column of `zone` from its top row (on) to its bottom
// row (off): a full block in `onColour` at the top for 1, in `offColour` at
// the bottom for 0, the other end a blank in attribute 7. With `animate` the
// block slides over in four steps 20 ms apart; with `movePointer` the mouse
// pointer then lands on the switch's top cell.
void DrawSwitch(Console& con, int value, const Zone& zone, int onColour, int offColour,
                bool animate, bool movePointer);

// Writes the last two digits of `value` (a leading zero below 10) at the
// zone's top row + 2, left column + 11.
void DrawNumber(Console& con, int value, const Zone& zone, int attr);

}  // namespace ql3
