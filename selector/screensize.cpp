// The screen-size command: the next row count of the row choices, with the
// screen, palette, menu and mouse set up again for it.
#include "gadgets.h"

namespace ql3 {

// The console offers no extended text-mode driver, so the size always comes
// from the row choices.
void ScreenSize(Selector& s) {
  Console& con = s.con;
  DisplayState& d = s.display;
  if (s.mode == BrowseMode::kFileList || d.sizeToggleDisabled || d.rowChoices.empty()) return;
  RefreshRowChoices(con, d);
  int rows = NextRowCount(d.rowChoices, s.rows);
  // The colour registers of the set in use go black while the mode changes.
  LoadDacColours(con, s.cfg, d.Class(), s.cs.set, true);
  con.SetRows(rows);
  s.rows = con.Rows();
  s.cols = con.Cols();
  s.configChanges.rows = true;
  if (s.start.options.hib || con.ColourScreen()) con.SetBlinking(false);
  ApplyDacColours(s);
  con.HideCursor();
  ApplyColourSet(s, s.cs.set);  // fills the screen, programs the palette registers again
  s.menu.spacing = MenuSpacing(s.rows);
  LayoutMenuZones(s);
  s.top = s.current = 1;
  DrawBrowseScreen(s);
  con.MouseRange(1, 1, s.rows, s.cols);
}

}  // namespace ql3
