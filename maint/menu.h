// The maintenance menu as data: every command of the tag lists, the 22
// button slots first, and where the buttons sit for the screen height.
#pragma once

#include <vector>

#include "commands.h"
#include "menu_table.h"

namespace ql3 {

// The buttons in slot order (two columns of 11, slots 5 and 16 empty), then
// the commands that have no button of their own.
extern const std::vector<MaintCommand> kMaintMenu;

// Two columns of 10-character buttons from row 3, at columns 1 and 13.
MenuGeometry MaintMenuGeometry(int rows);

}  // namespace ql3
