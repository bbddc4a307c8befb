// The commands of the tag lists that work on marks and taglines: each shows
// its messages and questions around the list operations of tagwindow.h.
#include "actions.h"

#include "strutil.h"

namespace ql3 {

namespace {

void ListChanged(Maint& m) {
  m.redraw = true;
  m.lastPct = -1;
  DrawStatusLine(m);
}

}  // namespace

void MarkCommand(Maint& m, int step) {
  MarkStep(m.Active(), m.view, step, m.shiftHeld);
  ListChanged(m);
}

void NextMarkCommand(Maint& m) {
  TagWindow& w = m.Active();
  if (w.markCount == 0) {
    Message(m, " Ain't no marked tags in this here file ", 24);
    return;
  }
  int i = NextMark(w, m.view.current);
  if (i == 0) {
    Message(m, " No next mark ", 18);
    return;
  }
  m.view.current = i;
  BringIntoView(m.view, i, w.count);
  m.redraw = true;
}

void MarksCommand(Maint& m, void (*change)(TagWindow&)) {
  change(m.Active());
  ListChanged(m);
}

namespace {

void Transfer(Maint& m, bool move) {
  TagWindow& src = m.Active();
  const std::string refusal = KeptCopyRefusal(src, m.Other(), move);
  if (!refusal.empty()) {
    MessageWait(m, refusal);
    return;
  }
  int n = CopyMarked(src, m.Other());
  if (n < 0) {
    MessageWait(m, " Not enough room to copy all marked tags ");
    return;
  }
  CarryKeptLines(src, m.Other());
  // The copy (or move) is done and shown before its message, which a key
  // ends early.
  std::string done = CopiedText(n, move);
  if (move) DeleteMarked(src, m.view);
  DrawScreen(m);
  DrawList(m);
  InfoMessage(m, done, 24);
}

}  // namespace

void CopyCommand(Maint& m) { Transfer(m, false); }

void MoveCommand(Maint& m) { Transfer(m, true); }

void DeleteCommand(Maint& m) {
  if (!Ask(m, ConfirmDeleteText(m.Active().markCount), 'N', kPromptColor)) return;
  DeleteMarked(m.Active(), m.view);
  DrawScreen(m);
}

void MoveHereCommand(Maint& m) {
  if (!MoveMarkedHere(m.Active(), m.view)) {
    MessageWait(m, " Move destination cannot be marked tag ");
    return;
  }
  DrawScreen(m);
}

void SortCommand(Maint& m, bool smart) {
  if (smart)
    SmartSort(m.Active(), m.view);
  else
    StandardSort(m.Active(), m.view);
  ListChanged(m);
}

void DupMarkCommand(Maint& m) {
  TagWindow& w = m.Active();
  if (w.markCount > 0 && Ask(m, " Remove existing marks Y/[N]? ", 'N', kPromptColor)) UnmarkAll(w);
  int n = MarkDuplicates(w, m.Other());
  ListChanged(m);
  DrawList(m);
  InfoMessage(m, DuplicatesText(n), 32);
}

void ClipboardCommand(Maint& m) {
  // A paste is an edit: it would lose the characters shown as the stand-in.
  if (HoldsStandIn(m.Active(), m.view.current)) {
    Message(m, kNotEditableText, 36);
    return;
  }
  m.clipboard = m.Active().Text(m.view.current);
}

void ColourSetCommand(Maint& m) {
  m.setChanged = true;
  LoadColourSet(m, ColourSetOfAltKey(m.key));
}

void SwitchWindow(Maint& m) {
  TagWindow& from = m.Active();
  from.savedCurrent = m.view.current;
  from.savedTop = m.view.top;
  m.active = 3 - m.active;
  TagWindow& to = m.Active();
  m.view.current = std::max(1, std::min(to.savedCurrent, to.count));
  m.view.top = std::max(1, to.savedTop);
  m.view.visible = m.Visible();
  BringIntoView(m.view, m.view.current, to.count);
  m.lastPct = -1;
  DrawScreen(m);
}

}  // namespace ql3
