// PickFromList: the scrolling list picker. Each call draws the window when asked,
// looks once for a key or a mouse button, acts on it and returns; the caller
// calls it again and again from its own command loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"

namespace ql3 {

// The count/event value that only draws the window.
constexpr int kPickDisplayOnly = 65280;

// What the picker remembers between calls; the caller keeps one per list.
struct PickerState {
  uint16_t lastPress = 0;     // tick of the last registered primary press on an item
  int clickState = 0;         // 0 none, 1 single click, 2 double click
  bool upSincePress = false;  // the button was seen up since the last registered press
  int count = 0;              // items of the last drawing call
};

// How a list shows: its colours, the rows of its window, the hot marker
// and whether moving past either end wraps round.
struct ListLook {
  int normalAttr = 7, highlightAttr = 0x70;
  int visibleRows = 1;
  // A marker character inside an item is not shown and makes the next
  // character show in the hot attribute of its row; 0 means no marker.
  int hotMarker = 0;
  int hotAttr = 7, hotCurrentAttr = 0x70;
  bool wrap = false;
};

// Fixed-width form: `items` holds the records one after another, item 1 first,
// each `itemWidth` characters. `countEvent` is, on entry, the number of items
// (draws the window, then polls once), 0 (polls only) or kPickDisplayOnly
// (draws and returns 0); on return, the event: 0, a character code, minus a
// scan code, or 1000, 1001, 1002 (window row and column then hold the mouse
// cell), 1003 (double click on the current item) or 1005 (both buttons).
// The window's first row and column go in `windowRow` and `windowCol`.
void PickFromList(Console& con, PickerState& st, int itemWidth, std::string_view items, int& current,
              int& top, int& countEvent, const ListLook& look, int& windowRow, int& windowCol);

// Variable-length form: the item width is the length of string 1, less one
// when it holds the hot marker. Everything else as above.
void PickFromList(Console& con, PickerState& st, const std::vector<std::string>& items, int& current,
              int& top, int& countEvent, const ListLook& look, int& windowRow, int& windowCol);

}  // namespace ql3
