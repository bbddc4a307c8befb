// ReadKey: the editors' key-or-click wait.
#include "readkey.h"

#include "strutil.h"

namespace ql3 {

int ReadKey(Console& con, KeyReader& rd) {
  // Keys typed while an animation ran are kept, as a terminal sends them.
  int code = con.WaitKeyOrClick(rd.row, rd.col, false);
  if (code == kMousePrimary && rd.clickOnChar) return FoldUpper(con.ReadChar(rd.row, rd.col));
  if (code > 0 && code < 256) return FoldUpper(code);
  return code;
}

}  // namespace ql3
