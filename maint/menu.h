// The maintenance menu as data: 22 slots in two columns of 11, slots 5 and
// 16 empty, and where the buttons sit for the screen height.
#pragma once

#include <vector>

#include "menu_table.h"

namespace ql3 {

extern const std::vector<MenuEntry> kMaintMenu;

// Two columns of 10-character buttons from row 3, at columns 1 and 13.
MenuGeometry MaintMenuGeometry(int rows);

}  // namespace ql3
