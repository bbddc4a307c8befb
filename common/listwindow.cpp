// The list window: fill, frame, title line and shadow.
#include "listwindow.h"

#include "strutil.h"

namespace ql3 {

void ListWindow::Draw(Console& con) const {
  con.FillBox(top, left, Bottom(), right, fillAttr);
  if (Framed()) con.DrawFrame(top, left, Bottom(), right, frameStyle, frameAttr);
}

void ListWindow::DrawTitle(Console& con, const std::string& text) const {
  // The two blanks and the padding make the line InnerWidth long: left 27 and right 78 give 50
  // columns, with the text cut or padded to 48. When framed it starts at left + 1, between the
  // corners.
  std::string line = " " + PadTo(text, size_t(InnerWidth() - 2)) + " ";
  if (!Framed()) con.FillBox(top, left, top, right, titleAttr);
  con.WriteText(top, Framed() ? left + 1 : left, line, titleAttr);
}

void ListWindow::DrawShadow(Console& con) const {
  for (int r = top + 1; r <= Bottom(); ++r) con.WriteChar(r, right + 1, 219, shadowAttr);
  // The row below is right - left long and starts at left + 2, so it ends at right + 1, under the
  // column of full blocks.
  con.WriteText(Bottom() + 1, left + 2, std::string(size_t(right - left), char(223)), shadowAttr);
}

ScrollBar ListWindow::Bar(const ScrollBarLook& look) const {
  ScrollBar bar;
  bar.column = right;
  bar.firstRow = ListRow();
  bar.rows = rows;
  bar.look = look;
  return bar;
}

}  // namespace ql3
