// The list screen of the two list programs: a panel of menu buttons on the
// left, and right of it the list window with its title line, frame, scroll
// bar and shadow, the list picker over it. A program says where the
// window's left edge is and hands over its colour set; the list screen gives
// the window, the look of its rows, the scroll bar and its clicks, the menu
// colours, the pointer's shape and the messages.
#pragma once

#include <string>
#include <string_view>

#include "colour_set.h"
#include "console.h"
#include "list_picker.h"
#include "listwindow.h"
#include "menu_table.h"
#include "dialogs.h"
#include "scrollbar.h"

namespace ql3 {

// Where the window stands: from the title line on row 3 to its right edge
// at column 78, where the scroll bar is; only the left edge differs
// between the programs.
struct ListGeometry {
  int left = 0;    // the window's left edge
  int top = 3;     // the title line's row
  int right = 78;  // the right edge: the scroll bar's column

  constexpr int ListRow() const { return top + 1; }
  // The list's first column, one right of the left edge.
  constexpr int ListCol() const { return left + 1; }
  // The menu panel's last column, one left of the window.
  constexpr int PanelRight() const { return left - 1; }
};

// A list screen as a program has it now: where the window is, the colour
// set in use and the list rows it shows.
struct ListScreen {
  ListGeometry at;
  ColourSetInUse cs;
  int rows = 0;  // visible list rows

  // The window in the set's frame style and colours.
  ListWindow Window() const;
  // How the picker shows the rows: hot letters after `hotMarker` (0 for
  // none), wrapping round at the ends when `wrap`.
  ListLook Look(int hotMarker, bool wrap) const;
  ScrollBar Bar() const;
  // The menu buttons' colours: their shadows on the panel's background.
  MenuColours ButtonColours() const;

  // The mouse pointer: the set's pointer character in its colour, or the
  // inverting block when the set has none.
  void SetPointerShape(Console& con) const;
  // Fills the screen right of the panel from row 2 to `lastRow`, then draws
  // the window, its title, its scroll bar for `pos` and its shadow, and
  // sets the pointer's shape. The pointer is hidden meanwhile by the caller.
  void Draw(Console& con, const std::string& title, int lastRow, const ScrollPosition& pos,
            int& lastPercent) const;
  // Clears the menu panel from row 2 to `lastRow` in the window colour.
  void ClearPanel(Console& con, int lastRow) const;

  // One call of the list picker over the window (see PickFromList); `row` and
  // `col` come back with a click's cell.
  void Pick(Console& con, PickerState& picker, int itemWidth, std::string_view items, int& current,
            int& top, int& countEvent, int hotMarker, bool wrap, int& row, int& col) const;
  // Whether column `col` is the scroll bar's, shown for a list of `count`.
  bool OnScrollBar(int col, int count) const;
  // A primary click at (row, col): true when the scroll bar took it.
  bool ScrollBarClick(Console& con, int row, int col, ScrollPosition& pos, int& lastPercent,
                      const ScrollBarHooks& hooks) const;

  // A message across the screen in the set's message colour, for `ticks`;
  // MessageWait's waits for a key.
  void Message(Console& con, MessageSlot& slot, const std::string& text, int ticks) const;
  void MessageWait(Console& con, MessageSlot& slot, const std::string& text) const;
};

}  // namespace ql3
