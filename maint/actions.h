// The tag-list commands of the maintenance loop (actions.cpp).
#pragma once

#include "maint.h"

namespace ql3 {

void MarkCommand(Maint& m, int step);  // +1, -1 or 0
void NextMarkCommand(Maint& m);
void MarksCommand(Maint& m, int key);  // K, U or R
void CopyCommand(Maint& m);            // a move when m.moveFlag
void DeleteCommand(Maint& m);
void MoveHereCommand(Maint& m);
void SortCommand(Maint& m, bool smart);
void DupMarkCommand(Maint& m);
void ClipboardCommand(Maint& m);

}  // namespace ql3
