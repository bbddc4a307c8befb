// A one-line menu bar with a help line under it: the configuration
// program's main menu.
#pragma once

#include <string>
#include <vector>

#include "console.h"

namespace ql3 {

struct MenuBarLook {
  int item = 112, current = 15, help = 7, hot = 116, hotCurrent = 12;
};

// Shows the bar on `row` and the help of the current item on the row below
// and works it: Home, End, Left and Right (both wrapping) move; Enter gives
// the current item; a letter picks the next item after the current one that
// starts with it (after 6 ticks, to show the choice); a primary click on an
// item picks it; Esc or a secondary click gives 0. Items are numbered from
// 1; `choice` is the item current at the start. Items that would reach
// column 79 go to a further bar line, shown when its item is current.
int MenuBar(Console& con, const std::vector<std::string>& items,
            const std::vector<std::string>& helps, int choice, int row, const MenuBarLook& look);

}  // namespace ql3
