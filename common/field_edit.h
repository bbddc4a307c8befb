// Field editing: the line editor run until the user is done with the field,
// with word-wise Ctrl+Left and Ctrl+Right, and the one-line prompt on the
// screen's bottom row.
#pragma once

#include <string>

#include "console.h"

namespace ql3 {

// Where a field lies and how the line editor shows it.
struct FieldLook {
  int row = 1;
  int col = 1;
  int editColour = 0;  // while the field is edited
  int exitColour = 0;  // after the editing
  int firstKeyClears = 0;  // -1: the first printable key replaces the field
};

// Runs the line editor on `text` (its length is the field width) until it
// exits for anything but Ctrl+Left and Ctrl+Right, which move the cursor
// word-wise and editing goes on. `cursorCol` carries the cursor's screen
// column in and out; after a click, `row` and `col` hold its cell. Returns
// the editor's exit code.
int EditWithWordMotion(Console& con, std::string& text, int& length, const FieldLook& look,
                       int& cursorCol, int& row, int& col);

// Runs the line editor on `text` (its length is the field width) until
// Enter, Esc, a primary or a secondary click ends it; Ctrl+Left and
// Ctrl+Right move the cursor word-wise meanwhile. The cursor starts on the
// field's first cell. Returns the key that ended the editing; `length` is
// the text length the editor reported.
int EditUntilDone(Console& con, std::string& text, int& length, const FieldLook& look);

// The look of a prompt on the bottom row.
struct PromptLook {
  int colour = 0;
  int firstKeyClears = 0;
  // The label and field are centred as if they were this wide together;
  // 0: their own width.
  int centredWidth = 0;
};

// Fills the bottom row in the prompt colour, writes `label` with the field
// right after it, puts the mouse pointer over the field's middle and edits
// the field until done (EditUntilDone). The row is left as the editing left
// it: the caller clears or restores it.
int PromptLine(Console& con, const std::string& label, std::string& field, int& length,
               const PromptLook& look);

}  // namespace ql3
