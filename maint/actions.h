// The tag-list commands of the maintenance loop (actions.cpp).
#pragma once

#include "maint.h"

namespace ql3 {

void MarkCommand(Maint& m, int step);  // +1, -1 or 0
void NextMarkCommand(Maint& m);
// Applies `change` (MarkAll, UnmarkAll, InvertMarks) to the active window.
void MarksCommand(Maint& m, void (*change)(TagWindow&));
void CopyCommand(Maint& m);
void MoveCommand(Maint& m);  // a copy, then the marked taglines go
void DeleteCommand(Maint& m);
void MoveHereCommand(Maint& m);
void SortCommand(Maint& m, bool smart);
void DupMarkCommand(Maint& m);
void ClipboardCommand(Maint& m);
// The colour set of the Alt key in m.key.
void ColourSetCommand(Maint& m);

}  // namespace ql3
