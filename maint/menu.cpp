// The maintenance menu: each command with its button, keys, action and the
// rules it is subject to. A key that means another key (Ins, Del, F3, F4,
// F10, Tab, Esc) is a further key of its command. With Shift held, a
// lettered command gives way to the letter jump, save L and I, which run.
#include "menu.h"

#include "actions.h"
#include "colour_set.h"
#include "editing.h"
#include "maint.h"

namespace ql3 {

namespace {

constexpr unsigned kEdits = kEditsReadOnly | kShiftJumps;

}  // namespace

const std::vector<MaintCommand> kMaintMenu = {
    {"load %1%", '1', {key::kF3}, [](Maint& m) { LoadCommand(m, 1); }, kShiftJumps},
    {"vie%W% 1\x1D" "2", 'W', {key::kTab}, SwitchWindow, kNeedsOther | kShiftJumps},
    {"sa%V%efile", 'V', {key::kF10}, [](Maint& m) { SaveWindowFile(m, m.active); }, kEdits},
    {"de%L%file", 'L', {}, DeleteWindowFile},
    {},
    {"%E%dittag", 'E', {}, EditTagline, kEdits},
    {"%F%indtag", 'F', {}, [](Maint& m) { FindTagline(m, false); }, kShiftJumps},
    {"%I%nsrttag", 'I', {key::kIns}, InsertTagline, kEditsReadOnly},
    {"%C%opytag", 'C', {}, CopyCommand, kToReadOnly | kNeedsMarks | kNeedsOther | kShiftJumps},
    {"%D%eltag", 'D', {key::kDel}, DeleteCommand, kEditsReadOnly | kNeedsMarks | kShiftJumps},
    {"%M%ovetag", 'M', {}, MoveCommand, kMoveFromReadOnly | kToReadOnly | kNeedsMarks | kNeedsOther},
    {"load %2%", '2', {key::kF4}, [](Maint& m) { LoadCommand(m, 2); }, kShiftJumps},
    {"%N%ewfile", 'N', {}, [](Maint& m) { NewTagFile(m); }, kShiftJumps},
    {"chg%T%itle", 'T', {}, ChangeTitle, kEdits},
    {"scrnsi%Z%e", 'Z', {}, NextScreenSize, kShiftJumps},
    {},
    {"mar%K%all", 'K', {}, [](Maint& m) { MarksCommand(m, MarkAll); }, kShiftJumps},
    {"%U%nmrkall", 'U', {}, [](Maint& m) { MarksCommand(m, UnmarkAll); }, kShiftJumps},
    {"invma%R%ks", 'R', {}, [](Maint& m) { MarksCommand(m, InvertMarks); }, kShiftJumps},
    {"stds%O%rt ", 'O', {}, [](Maint& m) { SortCommand(m, false); }, kEdits},
    {"%S%mrtsort", 'S', {}, [](Maint& m) { SortCommand(m, true); }, kEdits},
    {"%Q%uit", 'Q', {key::kEsc, kMouseSecondary}, ExitMaintenance, kShiftJumps},

    // Without a button. Shift+M and Ctrl+M (as a letter) are no move, but
    // are refused like one before their letter jump.
    {"", 'M', {WithShift('M'), WithCtrl('M')}, nullptr, kToReadOnly | kNeedsMarks | kShiftJumps},
    {"", 'M', {WithCtrl(key::kEnter)}, MoveHereCommand, kToReadOnly | kEditsReadOnly | kNeedsMarks},
    {"", 0, {'+', ' '}, [](Maint& m) { MarkCommand(m, +1); }},
    {"", 0, {'-', key::kBackspace}, [](Maint& m) { MarkCommand(m, -1); }},
    {"", 0, {WithCtrl(' '), kMouseDoubleClick}, [](Maint& m) { MarkCommand(m, 0); }},
    {"", 0, {key::kCtrlT}, NextMarkCommand},
    {"", 0, {key::kAltEquals}, DupMarkCommand, kNeedsOther},
    {"", 0, {key::kCtrlF}, [](Maint& m) { FindTagline(m, true); }},
    {"", 0, {key::kCtrlK}, ClipboardCommand},
    {"", 0, {key::kCtrlP}, PasteCommand},
    {"", 0, {}, ColourSetCommand, 0, [](int k) { return ColourSetOfAltKey(k) != 0; }},
};

// In 24 rows the buttons start a row higher, so the last ones keep their
// shadows above the status line.
MenuGeometry MaintMenuGeometry(int rows) {
  return MenuGeometry{rows < 25 ? 2 : 3, MenuRowStep(rows), 11, {1, 13}, 10};
}

}  // namespace ql3
