// DrawAsciiFrame: the ASCII framer. A table of all 256 characters; the one the
// user picks frames the tagline on both sides (its bracket partner on the
// right in mirror mode).
#pragma once

#include <string>

#include "console.h"

namespace ql3 {

// The framed line: m copies of `c`, a blank, the tagline, a blank and m
// copies of the right character, m the largest from 25 down that keeps
// the line within 50 characters (at least 1).
std::string AsciiFrameLine(char c, const std::string& tagline, bool mirror);

// Moves the cursor cell (grid column and row, 1 to 16) for a movement key
// and wraps it; false when the key is not a movement key.
bool AsciiCursorMove(int key, int& column, int& row);

// Runs the framer with its window at (top, left); `tagline` becomes the
// framed line unless the user cancelled.
void DrawAsciiFrame(Console& con, int top, int left, int windowColour, int cursorColour,
              int titleColour, bool& cancelled, std::string& tagline, bool mirror);

}  // namespace ql3
