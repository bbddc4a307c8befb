// The status line on the last row: both windows' files with their tagline
// and mark counts, the active half between triangles and in the accent colour.
#include <algorithm>

#include "maint.h"
#include "strutil.h"

namespace ql3 {

namespace {

const char kStatusHeader[] =
    "  File1:          Tags:      Mrks:        File2:          Tags:      Mrks:       ";

std::string Right4(int n) {
  std::string s = std::to_string(n);
  return s.size() >= 4 ? s : std::string(4 - s.size(), ' ') + s;
}

}  // namespace

void DrawStatusLine(Maint& m) {
  int row = m.con.Rows();
  int menu = m.Colour(kMenuColor);
  m.con.WriteText(row, 1, kStatusHeader, menu);
  int a = m.active;
  m.con.WriteChar(row, (a - 1) * 40 + 1, 16, menu);
  m.con.WriteChar(row, (a - 1) * 40 + 40, 17, menu);
  for (int w = 1; w <= 2; ++w) {
    const TagWindow& t = m.win[size_t(w)];
    if (!t.loaded) continue;
    int o = w == 1 ? 0 : 40;
    // A name longer than a DOS name is cut to the 8 cells its field has.
    const std::string name = ShownName(t.fileName);
    std::string base = name.size() > 4 ? name.substr(0, name.size() - 4) : "";
    base.resize(std::min<size_t>(base.size(), 8));
    m.con.WriteText(row, o + 10, base, menu);
    m.con.WriteText(row, o + 24, Right4(t.count), menu);
    m.con.WriteText(row, o + 35, Right4(t.markCount), menu);
  }
  m.con.PaintBox(row, (a - 1) * 39 + 1, row, a * 40, m.Colour(kMenuHotColor));
}

}  // namespace ql3
