// EditLine: edits one line of text in place on the screen.
#pragma once

#include <string>

#include "console.h"

namespace ql3 {

// Edits `text` (its length is the field width) in a field at (row, col).
// Returns on Enter (13), Esc (27), Tab (9), Backspace or Left on the first cell (8,
// -75), Right on the last cell (-77), a character typed into the last cell
// (its code), any extended key the editor does not handle (minus its scan
// code), a primary click outside the field (1000) and a secondary or middle
// click anywhere (1001, 1002); after a click row and col hold its cell.
// On return `text` holds the field as shown (trailing blanks included),
// `length` the characters up to the last non-blank one and `cursorCol` the
// cursor's screen column; the field is painted in `exitColour`.
// `numbersOnly` == 1 accepts only + - . E e and digits; `upperCase` == 1
// enters a-z as A-Z; `firstKeyClears` == -1 makes the first printable key
// replace the whole field, and the editor sets it to 0.
// A paste (bracketed, from the terminal) is typed from the cursor: its
// first line, without control characters, cut at the end of the field.
// A text of width 0 returns at once and changes nothing.
void EditLine(Console& con, std::string& text, int& length, int& exitCode, int numbersOnly,
              int upperCase, int exitColour, int editColour, int& row, int& col, int& cursorCol,
              int& firstKeyClears);

}  // namespace ql3
