// A menu as a table: key matching, button geometry, faces and click zones.
#include "menu_table.h"

#include <cstdint>

#include "dialogs.h"

namespace ql3 {

// Thresholds trace as 35 rows giving 2, 36 giving 3, 48 giving 4, 60 still 4, and 61 giving 5.
int MenuRowStep(int rows) {
  if (rows > 60) return 5;
  if (rows >= 48) return 4;
  if (rows >= 36) return 3;
  return 2;
}

// Listed values below kWithCtrl match by equality and give 1. Otherwise the sign-extended low 16
// bits must equal `key`, and a modifier the entry asks for must be held. For example, WithCtrl('
// ') gives 2 with Ctrl held and 0 without.
int KeyMatch(int listed, int key, const ShiftState& held) {
  if (listed < kWithCtrl) return listed == key ? 1 : 0;
  if (int(int16_t(listed & 0xFFFF)) != key) return 0;
  bool ctrlAsked = (listed & kWithCtrl) != 0, shiftAsked = (listed & kWithShift) != 0;
  return (ctrlAsked && held.ctrl) || (shiftAsked && held.shift) ? 2 : 0;
}

void DrawMenuButton(Console& con, const MenuGeometry& g, const MenuColours& colours, int slot,
                    const char* label, bool pressed) {
  MenuButton(con, g.Row(slot), g.Col(slot), g.width, label, colours.panel, colours.face,
             colours.hot, pressed);
}

// The zone covers one row, from the button's column to column + width - 1. A width of 10 at column
// 13 spans 13..22.
Zone MenuButtonZone(const MenuGeometry& g, int slot) {
  int r = g.Row(slot), c = g.Col(slot);
  return Zone{r, c, r, c + g.width - 1};
}

}  // namespace ql3
