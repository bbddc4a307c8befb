// The maintenance command loop: one event from the list picker per pass,
// translated into a command, checked against the refusals, and run.
#include <algorithm>

#include "actions.h"
#include "commands.h"
#include "editing.h"
#include "letter_jump.h"
#include "maint.h"
#include "menu.h"
#include "strutil.h"

namespace ql3 {

namespace {

// One call of the list picker over the window; the event comes back with
// a-z upper-cased and the Shift and Ctrl states noted.
int NextEvent(Maint& m, int& row, int& col) {
  int ev = m.redraw ? m.Count() : 0;
  int before = m.view.current;
  PickList(m, ev, row, col);
  m.redraw = ev != 0;
  ShiftState sh = m.con.Shift();
  ev = FoldUpper(ev);
  m.shiftHeld = ShiftForJump(sh, ev > 0 && MenuSlotOfKey(kMaintMenu, ev) != 0);
  m.ctrlHeld = sh.ctrl;
  if (m.view.current != before) UpdateThumb(m);
  return ev;
}

void WatchPosition(Maint& m) {
  if (m.watchArmed && m.mode == MaintMode::kList && m.view.current > 1) {
    m.Active().positioned = true;
    m.watchArmed = false;
  }
}

void Flash(Maint& m, int command) {
  if (m.Param(kMenuFlash) == 0) return;
  int key = m.moveFlag || command == kCmdMoveHere ? 'M' : command;
  if (int slot = MenuSlotOfKey(kMaintMenu, key)) FlashSlot(m, slot);
}

// The picker's keys: Enter and double click choose; a hot character
// chooses its title; another letter moves to the next title with it.
void PickerPass(Maint& m, int ev) {
  if (ev == key::kEsc || ev == kMouseSecondary) {
    if (!m.win[1].loaded && !m.win[2].loaded)
      ExitMaintenance(m);
    else
      ClosePicker(m);
    return;
  }
  if (ev == key::kEnter || ev == kMouseDoubleClick) {
    ChoosePickerEntry(m);
    return;
  }
  if (m.Param(kLetterJump) == 0 || ev <= 0 || ev > 255) return;
  auto title = [&](int i) { return std::string_view(m.entries[size_t(i - 1)].title); };
  int n = int(m.entries.size());
  TitleJump j = JumpInTitles(title, n, ev, m.view.current);
  if (j.item == 0) return;
  m.view.current = j.item;
  BringIntoView(m.view, j.item, n);
  if (j.hot)
    ChoosePickerEntry(m);
  else
    m.redraw = true;
}

// A Shift+letter or digit in a tag list: the next tagline beginning with it.
bool LetterJumpCommand(Maint& m, int command) {
  if (!m.shiftHeld || m.Param(kLetterJump) == 0 || command == '+' || command == '-') return false;
  if (command <= 0 || command >= 256 || JumpLetter(command) == 0) return false;
  TagWindow& w = m.Active();
  auto text = [&](int i) { return w.Field(i); };
  if (int hit = JumpPastCurrent(text, w.count, command, m.view.current)) {
    m.view.current = hit;
    BringIntoView(m.view, hit, w.count);
    m.redraw = true;
  }
  return true;
}

// Runs a command in the order the loop tries them.
void Run(Maint& m, int c) {
  if (c == 'L') {
    DeleteWindowFile(m);
    return;
  }
  if (c == 'I') {
    InsertTagline(m);
    return;
  }
  if (LetterJumpCommand(m, c)) return;
  switch (c) {
    case '1':
    case '2':
      m.loadTarget = c - '0';
      if (!m.shiftHeld) OpenFilePicker(m, m.loadTarget);
      return;
    case kCmdMoveHere: MoveHereCommand(m); return;
    case kCmdNextMark: NextMarkCommand(m); return;
    case kCmdDupMark: DupMarkCommand(m); return;
    case 'K':
    case 'U':
    case 'R': MarksCommand(m, c); return;
    case 'V': SaveWindowFile(m, m.active); return;
    case 'Z': NextScreenSize(m); return;
    case kCmdOpenPicker: OpenFilePicker(m, m.loadTarget); return;
    case 'N': NewTagFile(m); return;
    case 'F': FindTagline(m, false); return;
    case kCmdFindAgain: FindTagline(m, true); return;
    case 'W': SwitchWindow(m); return;
    case 'E': EditTagline(m); return;
    case 'T': ChangeTitle(m); return;
    case 'O': SortCommand(m, false); return;
    case 'S': SortCommand(m, true); return;
    case '+': MarkCommand(m, +1); return;
    case '-': MarkCommand(m, -1); return;
    case kCmdMarkHere: MarkCommand(m, 0); return;
    case 'C': CopyCommand(m); return;
    case 'D': DeleteCommand(m); return;
    case 'Q': ExitMaintenance(m); return;
    default: return;
  }
}

void ListPass(Maint& m, int ev) {
  if (ev == '+') m.shiftHeld = false;  // the Shift that types "+" is not held for marking
  Translated t = TranslateKey(ev, m.shiftHeld, m.ctrlHeld);
  if (t.command == kCmdColourSet) {
    m.setChanged = true;
    LoadColourSet(m, t.set);
    return;
  }
  if (t.move) m.moveFlag = true;
  if (t.paste) m.pasteMode = true;
  if (t.command == kCmdClipboard) {
    ClipboardCommand(m);
    return;
  }
  int c = t.command;
  RefusalState rs{m.moveFlag, m.Active().readOnly, m.Other().loaded && m.Other().readOnly,
                  m.Active().markCount, m.Other().loaded};
  Refusal r = CheckRefusals(c, rs);
  if (!r.text.empty()) {
    Message(m, r.text, r.ticks);
    m.moveFlag = false;
    if (!r.pickOther) return;
    m.loadTarget = 3 - m.active;
    c = kCmdOpenPicker;
  }
  if (c > 0) Flash(m, c);
  Run(m, c);
}

}  // namespace


void CommandLoop(Maint& m) {
  while (!m.ended) {
    int row = 0, col = 0;
    int ev = NextEvent(m, row, col);
    if (ev == kMouseBoth) ev = 0;
    WatchPosition(m);
    UpdateThumb(m);
    if (ev == kMousePrimary) {
      if (MaintListScreen(m).OnScrollBar(col, m.Count())) {
        ScrollBarClick(m, row, col);
        continue;
      }
      int slot = m.mode == MaintMode::kList ? SlotAt(m, row, col) : 0;
      ev = slot > 0 ? kMaintMenu[size_t(slot - 1)].hotKey : 0;
    }
    if (m.mode == MaintMode::kPicker)
      PickerPass(m, ev);
    else if (ev != 0)
      ListPass(m, ev);
  }
}

}  // namespace ql3
