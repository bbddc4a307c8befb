// The maintenance loop's commands as one table: what each key or button
// runs, and the rules that refuse a command before it runs.
#pragma once

#include <vector>

#include "menu_table.h"

namespace ql3 {

struct Maint;

using MaintCommand = MenuCommand<Maint>;

// The rules a command of the tag lists may be subject to.
enum MaintRule : unsigned {
  kMoveFromReadOnly = 1u << 0,  // refused while the active file is read-only (a move)
  kToReadOnly = 1u << 1,        // refused while the other window's file is read-only
  kEditsReadOnly = 1u << 2,     // refused while the active file is read-only (an edit)
  kNeedsMarks = 1u << 3,        // refused while no tagline of the active window is marked
  kNeedsOther = 1u << 4,        // refused while the other window holds no file: its picker opens
  kShiftJumps = 1u << 5,        // with Shift held and LetterJump on, the letter jump runs instead
};

// The refusals in the order they are tried (commands.cpp).
extern const std::vector<RefusalRule<Maint>> kMaintRefusals;

}  // namespace ql3
