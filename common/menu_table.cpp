// A menu as a table: key lookup, button geometry, click zones and flash.
#include "menu_table.h"

#include "ql3subs.h"

namespace ql3 {

namespace {

bool IsGap(const MenuEntry& e) { return e.label == nullptr || e.label[0] == '\0'; }

void DrawSlot(Console& con, const std::vector<MenuEntry>& menu, const MenuGeometry& g,
              const MenuColours& colours, int slot, bool pressed) {
  MenuButton(con, g.Row(slot), g.Col(slot), g.width, menu[size_t(slot - 1)].label, colours.panel,
             colours.face, colours.hot, pressed);
}

}  // namespace

int MenuRowStep(int rows) {
  if (rows > 60) return 5;
  if (rows >= 48) return 4;
  if (rows >= 36) return 3;
  return 2;
}

int MenuSlotOfKey(const std::vector<MenuEntry>& menu, int key) {
  if (key == 0) return 0;
  for (size_t i = 0; i < menu.size(); ++i) {
    const MenuEntry& e = menu[i];
    if (IsGap(e)) continue;
    if (e.hotKey == key) return int(i) + 1;
    for (int k : e.keys)
      if (k != 0 && k == key) return int(i) + 1;
  }
  return 0;
}

std::vector<Zone> MenuZones(const std::vector<MenuEntry>& menu, const MenuGeometry& g) {
  std::vector<Zone> zones;
  for (int slot = 1; slot <= int(menu.size()); ++slot) {
    if (IsGap(menu[size_t(slot - 1)])) {
      zones.push_back(Zone{0, 0, -1, -1});  // contains no cell
      continue;
    }
    int r = g.Row(slot), c = g.Col(slot);
    zones.push_back(Zone{r, c, r, c + g.width - 1});
  }
  return zones;
}

void DrawMenu(Console& con, const std::vector<MenuEntry>& menu, const MenuGeometry& g,
              const MenuColours& colours) {
  for (int slot = 1; slot <= int(menu.size()); ++slot)
    if (!IsGap(menu[size_t(slot - 1)])) DrawSlot(con, menu, g, colours, slot, false);
}

void FlashMenuButton(Console& con, const std::vector<MenuEntry>& menu, const MenuGeometry& g,
                     const MenuColours& colours, int slot) {
  if (slot < 1 || slot > int(menu.size()) || IsGap(menu[size_t(slot - 1)])) return;
  con.HidePointer();
  DrawSlot(con, menu, g, colours, slot, true);
  con.ShowPointer();
}

}  // namespace ql3
