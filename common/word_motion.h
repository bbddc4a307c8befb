// MoveByWord: word-wise cursor motion after a line-editor exit.
#pragma once

#include <string>

namespace ql3 {

// Turns a line-editor exit of Ctrl+Left (-115) or Ctrl+Right (-116) into a
// new cursor column; any other exit code leaves the cursor column alone.
// `text` is the field as the editor returned it (trailing blanks included);
// the columns are screen columns. The caller calls the editor again with the
// new cursor column.
void MoveByWord(int exitCode, int fieldCol, int& cursorCol, const std::string& text);

}  // namespace ql3
