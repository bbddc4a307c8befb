// The screen-size command: the next row count of the row choices, with the
// screen, palette, menu and mouse set up again for it.
#include "gadgets.h"

namespace ql3 {

namespace {

// The choice after `rows`; the first choice after the last one and after a
// row count that is not among them.
int NextRows(const std::string& choices, int rows) {
  size_t i = choices.find(char(rows));
  i = i == std::string::npos || i + 1 >= choices.size() ? 0 : i + 1;
  return static_cast<unsigned char>(choices[i]);
}

// The colour registers of the set in use go black while the mode changes.
void BlackColours(Selector& s) {
  if (!s.vgaClass) return;
  const auto& ega = s.cfg.EgaPalette[size_t(s.set)];
  for (int e = 0; e < 16; ++e) s.con.SetDac(ega[size_t(e)] & 63, 0, 0, 0);
}

}  // namespace

// The console offers no extended text-mode driver, so the size always comes
// from the row choices.
void ScreenSize(Selector& s) {
  Console& con = s.con;
  if (s.fileListShown || s.sizeToggleDisabled || s.rowChoices.empty()) return;
  int rows = NextRows(s.rowChoices, s.rows);
  BlackColours(s);
  con.SetRows(rows);
  s.rows = con.Rows();
  s.cols = con.Cols();
  s.configChanges.rows = true;
  if (s.options.hib || con.ColourScreen()) con.SetBlinking(false);
  ApplyDacColours(s);
  con.HideCursor();
  ApplyColourSet(s, s.set);  // fills the screen, programs the palette registers again
  s.spacing = MenuSpacing(s.rows);
  LayoutMenuZones(s);
  s.top = s.current = 1;
  DrawBrowseScreen(s);
  con.MouseRange(1, 1, s.rows, s.cols);
}

}  // namespace ql3
