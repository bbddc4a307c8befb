// The small routines all three programs use to talk to the user:
// the message box, the one-line question, the 3-D menu button, replace-all,
// and the four speaker operations of the sound effects.
#pragma once

#include <string>

#include "console.h"

namespace ql3 {

// Shows `text` in a box on row 8. With `waitFlag` non-zero the box also shows
// "Press any key..." and stays until a key is pressed (the key is consumed);
// otherwise it stays `ticks` clock ticks, or until a key is typed or a button
// pressed (that input is left for the next reader). Rows 8 to 10 are put
// back as they were. A colour of 0 means 79 (white on red).
void ShowMessage(Console& con, const std::string& text, int waitFlag, int ticks, int width,
                 int colour);

// The three values a program keeps for its messages, and the short routine
// that shows them: set text, wait and ticks, then Say.
struct MessageSlot {
  std::string text;
  int wait = 0;
  int ticks = 24;
};
void Say(Console& con, const MessageSlot& slot, int width, int colour);
// Sets the slot and shows it in one go.
void Say(Console& con, MessageSlot& slot, const std::string& text, int wait, int ticks, int width,
         int colour);

// Asks a one-line question on row 8 and returns one of `allowedKeys` (upper
// case) or, on Enter, `defaultAnswer`. A primary click answers with the
// character under the pointer when it is allowed. The pointer is first moved
// to row 8, `pointerCol` cells into the question's own position.
char AskChoice(Console& con, const std::string& question, int pointerCol,
               const std::string& allowedKeys, char defaultAnswer, int width, int colour);

// Draws a menu button whose label holds its hot text between "%" signs.
// With `pressed` set it first shows the button pressed for 6 ticks, or until
// the next key or click (left for the next reader).
void MenuButton(Console& con, int row, int col, int width, const std::string& label,
                int panelColour, int faceColour, int hotColour, bool pressed);

// Replaces every occurrence of `find` (letters without regard to case, "?"
// matches any character) by `replacement`; the inserted text is never
// searched again. An empty `find` changes nothing.
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);

// ---- Speaker ----
// Opens the speaker gate: it sounds at the divisor last set.
void StartSound(Console& con);
// Closes the gate; the divisor stays.
void EndSound(Console& con);
// Sets the divisor 1193180 / f (f != 0); the gate is not touched.
void Tone(Console& con, long f);
// The closing sweep from 2000 Hz down to 100 Hz in 1 Hz steps.
void ClosingSound(Console& con);

}  // namespace ql3
