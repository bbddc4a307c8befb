// Field editing: the edit-until-done loop and the bottom-row prompt.
#include "field_edit.h"

#include "word_motion.h"
#include "line_editor.h"

namespace ql3 {

// cursorCol survives from one EditLine call to the next, so after a word move the editor resumes
// at the new column; row and col are reset to the field's start on every pass.
int EditWithWordMotion(Console& con, std::string& text, int& length, const FieldLook& look,
                       int& cursorCol, int& row, int& col) {
  int clears = look.firstKeyClears, exitKey = 0;
  length = 0;
  for (;;) {
    row = look.row, col = look.col;
    EditLine(con, text, length, exitKey, 0, 0, look.exitColour, look.editColour, row, col,
             cursorCol, clears);
    // Any other exit ends the loop; a Ctrl arrow moves cursorCol a word with MoveByWord, and
    // editing goes on.
    if (exitKey != key::kCtrlLeft && exitKey != key::kCtrlRight) return exitKey;
    MoveByWord(exitKey, look.col, cursorCol, text);
  }
}

int EditUntilDone(Console& con, std::string& text, int& length, const FieldLook& look) {
  // The cursor starts on the field's first cell and lives across all passes, so its position is
  // kept when the editor returns for keys such as Tab.
  int cursor = look.col, row = 0, col = 0;
  FieldLook next = look;
  for (;;) {
    int exitKey = EditWithWordMotion(con, text, length, next, cursor, row, col);
    // Other exits, such as Tab or Backspace on the first cell, go back into the editor.
    if (exitKey == key::kEnter || exitKey == key::kEsc || exitKey == kMousePrimary ||
        exitKey == kMouseSecondary)
      return exitKey;
    // The editor has had its first key; Tab is not one.
    if (exitKey != key::kTab) next.firstKeyClears = 0;
  }
}

int PromptLine(Console& con, const std::string& label, std::string& field, int& length,
               const PromptLook& look) {
  int rows = con.Rows(), cols = con.Cols();
  int labelWidth = int(label.size()), fieldWidth = int(field.size());
  int width = look.centredWidth > 0 ? look.centredWidth : labelWidth + fieldWidth;
  // For example, the label "Find: " (6 cells) and a 20-cell field give width 26; on 80 columns, at
  // = (80 - 26) / 2 = 27.
  int at = (cols - width) / 2;
  con.HidePointer();
  con.FillBox(rows, 1, rows, cols, look.colour);
  con.WriteText(rows, at, label, look.colour);
  con.ShowPointer();
  int fieldCol = at + labelWidth;
  // With at = 27, the field starts at column 33, and the pointer goes to 33 + 20 / 2 = 43.
  con.MovePointer(rows, fieldCol + fieldWidth / 2);
  return EditUntilDone(con, field, length,
                       FieldLook{rows, fieldCol, look.colour, look.colour, look.firstKeyClears});
}

}  // namespace ql3
