// The maintenance screen: banner, menu buttons, the list window with its
// title line, frame, scroll bar and shadow, and the colour set behind it.
#include <algorithm>

#include "maint.h"
#include "menu.h"

namespace ql3 {

namespace {

constexpr int kLeft = 25, kRight = 78;

void SetPointerShape(Maint& m) {
  int ch = m.Style(kPointerChar);
  if (ch > 0)
    m.con.SetTextPointer(0x0000, uint16_t((m.Colour(kPointerColor) & 0xFF) << 8 | (ch & 0xFF)));
  else
    m.con.SetTextPointer(0x77FF, 0x7700);
}

MenuColours ButtonColours(const Maint& m) {
  return MenuColours{(m.Colour(kWindowColor) >> 4) & 15, m.Colour(kMenuColor), m.Colour(kMenuHotColor)};
}

ScrollPosition Position(const Maint& m) { return ScrollPosition{m.Count(), m.view.current, m.view.top}; }

}  // namespace

ListWindow Window(const Maint& m) {
  ListWindow w;
  w.top = 3;
  w.left = kLeft;
  w.right = kRight;
  w.rows = m.Visible();
  w.frameStyle = m.Style(kFrameStyle);
  w.fillAttr = m.Colour(kTagColor);
  w.frameAttr = m.Colour(kTagFrameColor);
  w.titleAttr = m.Colour(kLabelColor);
  w.shadowAttr = m.Colour(kWindowColor);
  return w;
}

ScrollBar Bar(const Maint& m) {
  ScrollBarLook look{m.Style(kUpArrowChar), m.Style(kDownArrowChar), m.Style(kTrackChar),
                     m.Style(kThumbChar),   m.Colour(kArrowColor),   m.Colour(kTrackColor),
                     m.Colour(kThumbColor)};
  return Window(m).Bar(look);
}

void FlashSlot(Maint& m, int slot) {
  FlashMenuButton(m.con, kMaintMenu, MaintMenuGeometry(m.rows), ButtonColours(m), slot);
}

int SlotAt(const Maint& m, int row, int col) {
  return Console::ZoneHit(row, col, MenuZones(kMaintMenu, MaintMenuGeometry(m.rows)));
}

int Maint::Count() const {
  return mode == MaintMode::kPicker ? int(entries.size()) : win[size_t(active)].count;
}

int Maint::MaxRows() const { return Style(kFrameStyle) > 0 ? rows - 6 : rows - 5; }

int Maint::Visible() const { return std::max(0, std::min(MaxRows(), Count())); }

void LoadColourSet(Maint& m, int set) {
  DisplayClass display = m.display.Class();
  ApplyColourSet(m.con, m.cfg, display, m.cs, set);
  m.rows = m.con.Rows();
  DrawScreen(m);
  LoadDacColours(m.con, m.cfg, display, m.cs.set);
}

void DrawTitleLine(Maint& m) {
  std::string text = m.mode == MaintMode::kPicker
                         ? "Select new Tag File (TagFile #" + std::to_string(m.loadTarget) + ")"
                         : std::to_string(m.active) + "-" + m.Active().displayTitle;
  Window(m).DrawTitle(m.con, text);
}

void UpdateThumb(Maint& m, bool force) {
  bool shown = m.con.PointerShown();
  if (shown) m.con.HidePointer();
  Bar(m).UpdateThumb(m.con, Position(m), m.lastPct, force);
  if (shown) m.con.ShowPointer();
}

void ScrollBarClick(Maint& m, int row, int col) {
  ScrollPosition pos = Position(m);
  ScrollBarHooks hooks;
  hooks.showList = [&] {
    m.view.current = pos.current;
    m.view.top = pos.top;
    DrawList(m);
  };
  if (!Bar(m).Click(m.con, row, col, pos, m.lastPct, hooks)) return;
  m.view.current = pos.current;
  m.view.top = pos.top;
  m.redraw = true;
}

void PickList(Maint& m, int& countEvent, int& row, int& col) {
  m.view.visible = m.Visible();
  bool picker = m.mode == MaintMode::kPicker;
  std::string_view items = picker ? m.pickerItems : m.Active().records;
  row = 4;
  col = 26;
  ListLook look;
  look.normalAttr = m.Colour(kTagColor);
  look.highlightAttr = m.Colour(kBarColor);
  look.visibleRows = m.view.visible;
  look.hotMarker = picker ? '%' : 0;
  look.hotAttr = m.cs.listHot;
  look.hotCurrentAttr = m.cs.barHot;
  look.wrap = m.Param(kWrapLists) != 0;
  LISTPICK(m.con, m.picker, kRecordWidth, items, m.view.current, m.view.top, countEvent, look, row,
           col);
}

void DrawList(Maint& m) {
  m.picker.count = m.Count();  // the list as it is now
  int ev = kPickDisplayOnly, row = 0, col = 0;
  PickList(m, ev, row, col);
}

void DrawScreen(Maint& m) {
  Console& con = m.con;
  m.rows = con.Rows();
  ListWindow win = Window(m);
  con.HidePointer();
  con.FillBox(2, kLeft, m.rows - 1, 80, m.Colour(kWindowColor));
  win.Draw(con);
  con.FillBox(1, 1, 1, 80, m.Colour(kMenuColor));
  con.WriteText(1, (80 - int(sizeof(kMaintBanner) - 1)) / 2, kMaintBanner, m.Colour(kMenuColor));
  DrawTitleLine(m);
  Bar(m).Draw(con, Position(m), m.lastPct);
  win.DrawShadow(con);
  SetPointerShape(m);
  if (m.mode == MaintMode::kPicker)
    con.FillBox(2, 1, m.rows - 1, 24, m.Colour(kWindowColor));
  else
    DrawMenu(con, kMaintMenu, MaintMenuGeometry(m.rows), ButtonColours(m));
  DrawStatusLine(m);
  con.ShowPointer();
  m.redraw = true;
}

void NextScreenSize(Maint& m) {
  if (m.display.sizeToggleDisabled || m.display.rowChoices.empty()) return;
  m.con.SetRows(NextRowCount(m.display.rowChoices, m.con.Rows()));
  if (m.blinkingOff) m.con.SetBlinking(false);
  m.view.current = m.view.top = 1;
  LoadColourSet(m, m.cs.set);
  m.con.MouseRange(1, 1, m.rows, 80);
}

}  // namespace ql3
