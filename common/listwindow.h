// A list window: the box a list is shown in, with its title line over the
// top edge, its frame and its shadow. A program says where the window is
// (top row, left and right columns, visible list rows), its frame style
// and colours; the list inside is drawn by the list picker from ListRow,
// ListCol, and the scroll bar stands in the right edge.
#pragma once

#include <string>

#include "console.h"
#include "scrollbar.h"

namespace ql3 {

struct ListWindow {
  int top = 3;            // the title line's row
  int left = 27, right = 78;
  int rows = 0;           // visible list rows
  int frameStyle = 0;     // 0 = no frame
  int fillAttr = 7, frameAttr = 7, titleAttr = 7;
  int shadowAttr = 7;

  bool Framed() const { return frameStyle > 0; }
  // The last row of the window: the frame's bottom edge, or the last list row.
  int Bottom() const { return top + rows + (Framed() ? 1 : 0); }
  int ListRow() const { return top + 1; }
  int ListCol() const { return left + 1; }
  // Columns between the two edges: the width of the title line and of the
  // list rows.
  int InnerWidth() const { return right - left - 1; }

  // Fills the window and draws its frame.
  void Draw(Console& con) const;
  // The title line: a blank, the text padded or cut to fit, a blank, over
  // the frame's top edge; without a frame the whole top row is cleared.
  void DrawTitle(Console& con, const std::string& text) const;
  // Full blocks down the column right of the window, from the row below the
  // top, and upper half blocks on the row below it, from two columns in.
  void DrawShadow(Console& con) const;
  // The scroll bar in the right edge, beside the list rows.
  ScrollBar Bar(const ScrollBarLook& look) const;
};

}  // namespace ql3
