// The tagline list of a window: slots, marks, and keeping the highlight in view.
#include "tagwindow.h"

#include <algorithm>

namespace ql3 {

// The slot's text without its trailing spaces; an all-blank field gives an empty string.
std::string TagWindow::Text(int i) const {
  std::string_view f = Field(i);
  size_t n = f.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(f.substr(0, n + 1));
}

// A slot opens with two cells before its text: the mark glyph or a space, then a space. markCount
// is left to the callers.
void TagWindow::SetMark(int i, bool on) {
  size_t at = size_t(i - 1) * kRecordWidth;
  records[at] = on ? kMarkGlyph : ' ';
  records[at + 1] = ' ';
}

// Text beyond kTextWidth is cut and shorter text padded with spaces, so every appended slot has
// the same width.
void TagWindow::Append(std::string_view text) {
  records += "  ";
  std::string_view t = text.substr(0, std::min(text.size(), size_t(kTextWidth)));
  records += t;
  records.append(size_t(kTextWidth) - t.size(), ' ');
  ++count;
}

void TagWindow::Clear() {
  records.clear();
  count = 0;
  markCount = 0;
}

void TagWindow::Placeholder() {
  Clear();
  Append(kStardom);
}

// Moves top only as far as needed: item 1 puts top at 1, the last item shows the last page, an
// item already in view leaves top alone. With 10 rows, count 50 and top 1, item 20 sets top to 20;
// a visible count of 0 counts as one row.
void BringIntoView(ListView& v, int item, int count) {
  int rows = std::max(1, v.visible);
  if (item <= 1) {
    v.top = 1;
  } else if (item >= count) {
    v.top = std::max(1, count - rows + 1);
  } else if (item >= v.top && item < v.top + rows) {
    return;
  } else if (item > v.top) {
    v.top = item + rows - 1 > count ? std::max(1, count - rows + 1) : item;
  } else {
    v.top = item;
  }
}

}  // namespace ql3
