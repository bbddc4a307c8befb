// The maintenance menu as data: labels with their %hot% character, hot
// keys, and where each slot's button sits for a screen height.
#pragma once

#include <array>
#include <cstddef>

namespace ql3 {

struct MaintSlot {
  const char* label;  // "" for an empty slot
  int hotKey;         // 0 for an empty slot
};
inline constexpr int kSlotWidth = 10;
extern const std::array<MaintSlot, 22> kMaintMenu;

// The slot (1..22) whose hot key is `key`; 0 for none.
int SlotOfKey(int key);
// Rows between buttons: 2 up to 35 rows, 3 to 47, 4 to 60, then 5.
int RowStep(int rows);
// A slot's button row (0 for the empty slots) and its first column.
int SlotRowFor(int slot, int step);
int SlotColumn(int slot);
// The slot whose button covers a cell; 0 for none.
int SlotAt(int row, int col, int step);

}  // namespace ql3
