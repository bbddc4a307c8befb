// A screen one row taller than the terminal: shown without one row the
// program names, a blank one, instead of the notice that asks for a larger
// terminal. The screen itself keeps all its rows.
#include "console.h"
#include "console_impl.h"

namespace ql3 {

void Console::SetSpareRow(int row) { impl_->spareRow = row; }

void Console::FoldFrame(Frame& f) {
  Impl& m = *impl_;
  const int rows = screen_.Rows(), cols = screen_.Cols(), spare = m.spareRow;
  const int host = backend_->HostRows();
  m.folded = spare >= 1 && spare <= rows && host >= kMinHostRows && host == rows - 1;
  if (!m.folded) return;
  if (m.foldedScreen.Rows() != rows - 1 || m.foldedScreen.Cols() != cols)
    m.foldedScreen.Reset(rows - 1, cols);
  for (int r = 1; r < rows; ++r) {
    int from = r < spare ? r : r + 1;
    for (int c = 1; c <= cols; ++c) m.foldedScreen.Set(r, c, screen_.Get(from, c));
  }
  f.screen = &m.foldedScreen;
  auto up = [spare](int row) { return row > spare ? row - 1 : row; };
  f.pointerRow = up(f.pointerRow);
  f.cursorRow = up(f.cursorRow);
}

int Console::UnfoldRow(int hostRow) const {
  const Impl& m = *impl_;
  return m.folded && hostRow >= m.spareRow ? hostRow + 1 : hostRow;
}

}  // namespace ql3
