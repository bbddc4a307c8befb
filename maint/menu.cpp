// The maintenance menu: 22 slots in two columns of 11, slots 5 and 16 empty.
#include "menu.h"

namespace ql3 {

const std::array<MaintSlot, 22> kMaintMenu = {{
    {"load %1%", '1'},
    {"vie%W% 1\x1D" "2", 'W'},
    {"sa%V%efile", 'V'},
    {"de%L%file", 'L'},
    {"", 0},
    {"%E%dittag", 'E'},
    {"%F%indtag", 'F'},
    {"%I%nsrttag", 'I'},
    {"%C%opytag", 'C'},
    {"%D%eltag", 'D'},
    {"%M%ovetag", 'M'},
    {"load %2%", '2'},
    {"%N%ewfile", 'N'},
    {"chg%T%itle", 'T'},
    {"scrnsi%Z%e", 'Z'},
    {"", 0},
    {"mar%K%all", 'K'},
    {"%U%nmrkall", 'U'},
    {"invma%R%ks", 'R'},
    {"stds%O%rt ", 'O'},
    {"%S%mrtsort", 'S'},
    {"%Q%uit", 'Q'},
}};

int SlotOfKey(int key) {
  if (key <= 0 || key > 255) return 0;
  for (std::size_t i = 0; i < kMaintMenu.size(); ++i)
    if (kMaintMenu[i].hotKey == key) return int(i) + 1;
  return 0;
}

int RowStep(int rows) {
  if (rows > 60) return 5;
  if (rows >= 48) return 4;
  if (rows >= 36) return 3;
  return 2;
}

int SlotRowFor(int slot, int step) {
  if (slot < 1 || slot > 22 || kMaintMenu[std::size_t(slot - 1)].hotKey == 0) return 0;
  int k = slot > 11 ? slot - 11 : slot;
  return 3 + (k - 1) * step;
}

int SlotColumn(int slot) { return slot > 11 ? 13 : 1; }

int SlotAt(int row, int col, int step) {
  for (int slot = 1; slot <= 22; ++slot) {
    int r = SlotRowFor(slot, step);
    int c = SlotColumn(slot);
    if (r != 0 && row == r && col >= c && col < c + kSlotWidth) return slot;
  }
  return 0;
}

}  // namespace ql3
