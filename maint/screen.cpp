// The maintenance screen: banner, menu buttons and status line around the
// list screen, and the colour set behind it.
#include <algorithm>

#include "maint.h"
#include "menu.h"

namespace ql3 {

namespace {

MenuColours ButtonColours(const Maint& m) { return MaintListScreen(m).ButtonColours(); }

// The scroll position counts the list on screen: the picker's entries in picker mode, otherwise
// the active window's taglines.
ScrollPosition Position(const Maint& m) {
  return ScrollPosition{m.Count(), m.view.current, m.view.top};
}

// In picker mode the title names the window being loaded, e.g. loadTarget 2 gives "Select new Tag
// File (TagFile #2)"; otherwise it is the active window's number, a dash and its title.
std::string TitleText(const Maint& m) {
  return m.mode == MaintMode::kPicker
             ? "Select new Tag File (TagFile #" + std::to_string(m.loadTarget) + ")"
             : std::to_string(m.active) + "-" + m.win[size_t(m.active)].displayTitle;
}

}  // namespace

// Built anew on each call, so it follows the colour set in use and the number of rows visible at
// that moment.
ListScreen MaintListScreen(const Maint& m) {
  return ListScreen{kMaintListGeometry, m.cs, m.Visible()};
}

void FlashSlot(Maint& m, int slot) {
  FlashMenuButton(m.con, kMaintMenu, MaintMenuGeometry(m.rows), ButtonColours(m), slot);
}

// Returns the button slot under the cell, 0 for none; the zones follow the screen height through
// MaintMenuGeometry.
int SlotAt(const Maint& m, int row, int col) {
  return Console::ZoneHit(row, col, MenuZones(kMaintMenu, MaintMenuGeometry(m.rows)));
}

int Maint::Count() const {
  return mode == MaintMode::kPicker ? int(entries.size()) : win[size_t(active)].count;
}

// A frame style above 0 costs one more row: in 25 rows the list shows 19 rows with a frame and 20
// without.
int Maint::MaxRows() const { return Style(kFrameStyle) > 0 ? rows - 6 : rows - 5; }

// Never negative and never more than the items there are: 3 taglines on a 25-row screen show 3
// rows.
int Maint::Visible() const { return std::max(0, std::min(MaxRows(), Count())); }

// m.rows is taken from the console after the set is applied, so the screen is drawn for the height
// the console has now; the palette is loaded after drawing.
void LoadColourSet(Maint& m, int set) {
  DisplayClass display = m.display.Class();
  ApplyColourSet(m.con, m.cfg, display, m.cs, set);
  m.rows = m.con.Rows();
  DrawScreen(m);
  LoadDacColours(m.con, m.cfg, display, m.cs.set);
}

void DrawTitleLine(Maint& m) { MaintListScreen(m).Window().DrawTitle(m.con, TitleText(m)); }

// The pointer is hidden while the thumb is redrawn and shown again only if it was showing before.
void UpdateThumb(Maint& m, bool force) {
  bool shown = m.con.PointerShown();
  if (shown) m.con.HidePointer();
  MaintListScreen(m).Bar().UpdateThumb(m.con, Position(m), m.lastPct, force);
  if (shown) m.con.ShowPointer();
}

// showList lets the list screen redraw the list mid-click at the position reached so far; once the
// click is handled, that position is kept and redraw is set so the picker draws on its next call.
void ScrollBarClick(Maint& m, int row, int col) {
  ScrollPosition pos = Position(m);
  ScrollBarHooks hooks;
  hooks.showList = [&] {
    m.view.current = pos.current;
    m.view.top = pos.top;
    DrawList(m);
  };
  if (!MaintListScreen(m).ScrollBarClick(m.con, row, col, pos, m.lastPct, hooks)) return;
  m.view.current = pos.current;
  m.view.top = pos.top;
  m.redraw = true;
}

// The view's visible rows are refreshed first; '%' is passed only for the file picker's items, and
// wrapping follows the kWrapLists parameter.
void PickList(Maint& m, int& countEvent, int& row, int& col) {
  m.view.visible = m.Visible();
  bool picker = m.mode == MaintMode::kPicker;
  std::string_view items = picker ? m.pickerItems : m.Active().records;
  MaintListScreen(m).Pick(m.con, m.picker, kRecordWidth, items, m.view.current, m.view.top,
                          countEvent, picker ? '%' : 0, m.Param(kWrapLists) != 0, row, col);
}

// The list as it is now: the picker would draw as many rows as it drew last.
void DrawList(Maint& m) {
  // Setting the count first makes this display-only call draw the list's length now, not the
  // length drawn last time.
  m.picker.count = m.Count();  // the list as it is now
  int ev = kPickDisplayOnly, row = 0, col = 0;
  PickList(m, ev, row, col);
}

// Draws list frame, banner, then the menu buttons or, in picker mode, an empty panel in their
// place, and the status line last; redraw is set so the list picker draws the list on its next
// call.
void DrawScreen(Maint& m) {
  Console& con = m.con;
  m.rows = con.Rows();
  ListScreen screen = MaintListScreen(m);
  con.HidePointer();
  screen.Draw(con, TitleText(m), m.rows - 1, Position(m), m.lastPct);
  con.FillBox(1, 1, 1, 80, m.Colour(kMenuColor));
  // The banner is 37 characters, so it starts at column (80 - 37) / 2 = 21.
  con.WriteText(1, (80 - int(sizeof(kMaintBanner) - 1)) / 2, kMaintBanner, m.Colour(kMenuColor));
  if (m.mode == MaintMode::kPicker)
    screen.ClearPanel(con, m.rows - 1);
  else
    DrawMenu(con, kMaintMenu, MaintMenuGeometry(m.rows), ButtonColours(m));
  DrawStatusLine(m);
  con.ShowPointer();
  m.redraw = true;
}

// Does nothing when size changes are disabled or no row counts are known. Otherwise it moves to
// the next row count, turns blinking off again if it was off, puts the highlight on the first
// item, redraws through the colour set and widens the mouse range to the new rows.
void NextScreenSize(Maint& m) {
  if (m.display.sizeToggleDisabled || m.display.rowChoices.empty()) return;
  RefreshRowChoices(m.con, m.display);
  m.con.SetRows(NextRowCount(m.display.rowChoices, m.con.Rows()));
  if (m.blinkingOff) m.con.SetBlinking(false);
  m.view.current = m.view.top = 1;
  LoadColourSet(m, m.cs.set);
  m.con.MouseRange(1, 1, m.rows, 80);
}

}  // namespace ql3
