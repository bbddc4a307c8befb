// The list screen both list programs draw.
#include "list_screen.h"

namespace ql3 {

ListWindow ListScreen::Window() const {
  ListWindow w;
  w.top = at.top;
  w.left = at.left;
  w.right = at.right;
  w.rows = rows;
  // Position comes from the geometry, and frame style and colours from the set. The fill uses the
  // tag colour, the same normal attribute Look gives the picker, so the background and unselected
  // rows match.
  w.frameStyle = cs.style[kFrameStyle];
  w.fillAttr = cs.colour[kTagColor];
  w.frameAttr = cs.colour[kTagFrameColor];
  w.titleAttr = cs.colour[kLabelColor];
  w.shadowAttr = cs.colour[kWindowColor];
  return w;
}

ListLook ListScreen::Look(int hotMarker, bool wrap) const {
  ListLook look;
  look.normalAttr = cs.colour[kTagColor];
  look.highlightAttr = cs.colour[kBarColor];
  look.visibleRows = rows;
  look.hotMarker = hotMarker;
  look.hotAttr = cs.listHot;
  look.hotCurrentAttr = cs.barHot;
  look.wrap = wrap;
  return look;
}

ScrollBar ListScreen::Bar() const {
  return Window().Bar({cs.style[kUpArrowChar], cs.style[kDownArrowChar], cs.style[kTrackChar],
                       cs.style[kThumbChar], cs.colour[kArrowColor], cs.colour[kTrackColor],
                       cs.colour[kThumbColor]});
}

MenuColours ListScreen::ButtonColours() const {
  // The first value is the background nibble of the window colour, e.g. 0x17 gives 1, the panel
  // behind the buttons.
  return MenuColours{(cs.colour[kWindowColor] >> 4) & 15, cs.colour[kMenuColor],
                     cs.colour[kMenuHotColor]};
}

void ListScreen::SetPointerShape(Console& con) const {
  int ch = cs.style[kPointerChar];
  // A positive pointer character gives a zero screen mask and a cursor mask of the pointer
  // colour's low byte over the character's low byte, e.g. colour 0x4E with character 16 gives
  // 0x4E10; otherwise the fixed pair the header calls the inverting block is used.
  if (ch > 0)
    con.SetTextPointer(0x0000, uint16_t((cs.colour[kPointerColor] & 0xFF) << 8 | (ch & 0xFF)));
  else
    con.SetTextPointer(0x77FF, 0x7700);
}

void ListScreen::Draw(Console& con, const std::string& title, int lastRow,
                      const ScrollPosition& pos, int& lastPercent) const {
  ListWindow win = Window();
  // Filling from row 2 to lastRow, from the window's left edge to the last screen column, comes
  // first, so the shadow drawn last at right + 1 and below the bottom lands on fresh background
  // and is not covered.
  con.FillBox(2, at.left, lastRow, con.Cols(), cs.colour[kWindowColor]);
  win.Draw(con);
  win.DrawTitle(con, title);
  Bar().Draw(con, pos, lastPercent);
  win.DrawShadow(con);
  SetPointerShape(con);
}

void ListScreen::ClearPanel(Console& con, int lastRow) const {
  con.FillBox(2, 1, lastRow, at.PanelRight(), cs.colour[kWindowColor]);
}

void ListScreen::Pick(Console& con, PickerState& picker, int itemWidth, std::string_view items,
                      int& current, int& top, int& countEvent, int hotMarker, bool wrap, int& row,
                      int& col) const {
  // Row and col are set to the list's first cell on every call, since the picker writes a click's
  // cell back into them for events 1000 to 1002.
  row = at.ListRow();
  col = at.ListCol();
  PickFromList(con, picker, itemWidth, items, current, top, countEvent, Look(hotMarker, wrap), row,
           col);
}

bool ListScreen::OnScrollBar(int col, int count) const {
  return col == at.right && Bar().ShownFor(count);
}

bool ListScreen::ScrollBarClick(Console& con, int row, int col, ScrollPosition& pos,
                                int& lastPercent, const ScrollBarHooks& hooks) const {
  return Bar().Click(con, row, col, pos, lastPercent, hooks);
}

void ListScreen::Message(Console& con, MessageSlot& slot, const std::string& text,
                         int ticks) const {
  Say(con, slot, text, 0, ticks, con.Cols(), cs.colour[kMessageColor]);
}

void ListScreen::MessageWait(Console& con, MessageSlot& slot, const std::string& text) const {
  // Passes 1 and no ticks where Message passes 0 and its ticks; the header gives this as waiting
  // for a key.
  Say(con, slot, text, 1, 0, con.Cols(), cs.colour[kMessageColor]);
}

}  // namespace ql3
