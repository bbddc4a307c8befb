// A menu as a table: each button's label with its %hot% text, its hot key,
// further keys and command, laid out in columns of buttons whose row step
// follows the screen height; the click zones and the pressed-button flash.
#pragma once

#include <array>
#include <vector>

#include "console.h"

namespace ql3 {

// One slot of a menu. A slot with an empty label is a gap: it draws nothing
// and takes no click.
struct MenuEntry {
  const char* label = "";        // the hot text between "%" signs
  int hotKey = 0;                // upper case for letters
  std::array<int, 3> keys{};     // further keys for the same command; 0 ends the list
  int command = 0;               // what the slot does, in the program's own terms
};

// The row step between buttons for a screen of `rows` rows: 2 up to 35
// rows, 3 up to 47, 4 up to 60, 5 above.
int MenuRowStep(int rows);

// Where the buttons go: slot 1 on `firstRow` of the first column, the
// following slots below it `rowStep` rows apart, `perColumn` to a column;
// each column starts at its entry of `columns`.
struct MenuGeometry {
  int firstRow = 3;
  int rowStep = 2;
  int perColumn = 11;
  std::vector<int> columns = {1};
  int width = 10;  // cells of a button's face

  int Row(int slot) const { return firstRow + ((slot - 1) % perColumn) * rowStep; }
  int Col(int slot) const { return columns[size_t((slot - 1) / perColumn)]; }
};

// The colours a menu is drawn in.
struct MenuColours {
  int panel = 0;  // the colour under the buttons (their shadows)
  int face = 0;
  int hot = 0;
};

// The slot (1-based) whose hot key or further key `key` is; 0 for none.
int MenuSlotOfKey(const std::vector<MenuEntry>& menu, int key);

// One click zone per slot, in slot order; a gap's zone takes no click, so
// Console::ZoneHit gives the slot number.
std::vector<Zone> MenuZones(const std::vector<MenuEntry>& menu, const MenuGeometry& g);

// Draws every button of the menu.
void DrawMenu(Console& con, const std::vector<MenuEntry>& menu, const MenuGeometry& g,
              const MenuColours& colours);

// Shows button `slot` pressed for a moment, then as before; the pointer is
// hidden meanwhile. Gaps and slots outside the menu do nothing.
void FlashMenuButton(Console& con, const std::vector<MenuEntry>& menu, const MenuGeometry& g,
                     const MenuColours& colours, int slot);

}  // namespace ql3
