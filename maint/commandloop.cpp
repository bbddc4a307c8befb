// The maintenance command loop: one event from the list picker per pass,
// looked up in the command table, checked against the refusals, and run.
#include <algorithm>

#include <utility>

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

// The button whose hot key is `hotKey`, when menu flash is on.
void Flash(Maint& m, int hotKey) {
  if (m.Param(kMenuFlash) == 0) return;
  if (int slot = MenuSlotOfKey(kMaintMenu, hotKey)) FlashSlot(m, slot);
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

// Runs the command `key` reaches: refused by the first of its rules that
// holds, or its button flashed and it runs (the letter jump in its place
// with Shift held); then whatever key it hands on.
void RunKey(Maint& m, int key) {
  const MaintCommand* c = FindMenuCommand(kMaintMenu, key, ShiftState{m.shiftHeld, m.ctrlHeld});
  if (c != nullptr) {
    if (const RefusalRule<Maint>* r = FirstRefusal(kMaintRefusals, *c, m)) {
      Message(m, r->message, r->ticks);
      if (r->instead != nullptr) r->instead(m);
      return;
    }
    Flash(m, c->hotKey);
  }
  bool jumps = c == nullptr || (c->rules & kShiftJumps) != 0;
  if (jumps && LetterJumpCommand(m, c != nullptr ? c->hotKey : key)) return;
  if (c == nullptr || c->action == nullptr) return;
  m.key = key;
  c->action(m);
  if (int next = std::exchange(m.handOn, 0)) RunKey(m, next);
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
    else if (ev != 0) {
      if (ev == '+') m.shiftHeld = false;  // the Shift that types "+" is not held for marking
      RunKey(m, ev);
    }
  }
}

}  // namespace ql3
