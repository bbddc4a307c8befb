// Screen text for tests.
#include "screen_text.h"

#include <cstdint>

namespace ql3::testing {

std::string TextAt(const Screen& s, int row, int col, int n) {
  std::string out;
  // Each cell's ch is cast to char over columns col to col+n-1; an n of zero gives an empty
  // string.
  for (int i = 0; i < n; ++i) out += static_cast<char>(s.Get(row, col + i).ch);
  return out;
}

std::string TextAt(Console& con, int row, int col, int n) {
  return TextAt(con.screen(), row, col, n);
}

std::string RowText(const Screen& s, int row) {
  // Columns are 1-based, so the row runs from column 1 through Cols().
  return TextAt(s, row, 1, s.Cols());
}

void FillPattern(Console& con) {
  for (int r = 1; r <= con.Rows(); ++r)
    for (int c = 1; c <= con.Cols(); ++c)
      con.screen().Set(r, c,
                       Cell{static_cast<uint8_t>('a' + (r * 7 + c) % 26),
                            static_cast<uint8_t>(1 + (r + c) % 14)});
}

}  // namespace ql3::testing
