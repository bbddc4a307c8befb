// Reading a screen as text in tests: a run of cells, a whole row, and a
// pattern that shows any cell a dialog failed to give back.
#pragma once

#include <string>

#include "console.h"

namespace ql3::testing {

// Characters of `s` from (row, col), `n` cells.
std::string TextAt(const Screen& s, int row, int col, int n);
std::string TextAt(Console& con, int row, int col, int n);
// The whole row, every column.
std::string RowText(const Screen& s, int row);

// Fills the screen with a pattern of characters and attributes that no
// dialog writes, so that any cell left changed shows.
void FillPattern(Console& con);

}  // namespace ql3::testing
