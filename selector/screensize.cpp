// The screen-size command: the next row count of the row choices, with the
// screen, palette, menu and mouse set up again for it.
#include "gadgets.h"

namespace ql3 {

namespace {

// The choice after `rows`; the first choice after the last one and after a
// row count that is not among them.
int NextRows(const std::string& choices, int rows) {
  size_t i = choices.find(char(rows));
  if (i == std::string::npos || i + 1 >= choices.size()) return static_cast<unsigned char>(choices[0]);
  return static_cast<unsigned char>(choices[i + 1]);
}

}  // namespace

// The console offers no extended text-mode driver, so the size always comes
// from the row choices.
void ScreenSize(Selector& s) {
  Console& con = s.con;
  if (s.fileListShown || s.sizeToggleDisabled || s.rowChoices.empty()) return;
  int rows = NextRows(s.rowChoices, s.rows);
  SetDacColours(s, true);
  con.SetRows(rows);
  s.rows = con.Rows();
  s.cols = con.Cols();
  s.marks.rows = true;
  if (s.options.hib || con.ColourScreen()) con.SetBlinking(false);
  SetDacColours(s);
  con.HideCursor();
  con.FillBox(1, 1, s.rows, s.cols, s.colour[kWindowColor]);
  SetPaletteRegisters(s);
  s.spacing = MenuSpacing(s.rows);
  LayoutMenuZones(s);
  s.top = s.current = 1;
  DrawBrowseScreen(s);
  con.MouseRange(1, 1, s.rows, s.cols);
}

}  // namespace ql3
