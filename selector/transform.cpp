// The transform menu: its commands as a table, the panel of 22 buttons and
// the loop that applies the transforms to the highlighted tagline as
// previews.
#include <algorithm>

#include "command_table.h"
#include "selector.h"
#include "strutil.h"
#include "texttransforms.h"
#include "xlate.h"

namespace ql3 {

namespace {

using TransformAction = TransformStep (*)(Selector&);

// The Shift and Ctrl states a command asks for.
enum class Held { kAny, kShift, kNoCtrl };

using TransformCommand = CommandRow<TransformAction, Held>;

// A transform of the text alone.
template <std::string (*F)(const std::string&)>
TransformStep Text(Selector& s) {
  s.transform.WorkingText = F(s.transform.WorkingText);
  return TransformStep::kStore;
}

// A transform of the text that draws random numbers.
template <std::string (*F)(const std::string&, const RandomDraw&)>
TransformStep Drawn(Selector& s) {
  s.transform.WorkingText = F(s.transform.WorkingText, SystemDraw());
  return TransformStep::kStore;
}

// A command that may leave a result in the working text.
template <bool (*F)(Selector&)>
TransformStep MayStore(Selector& s) {
  return F(s) ? TransformStep::kStore : TransformStep::kNone;
}

// A command that stores its result itself, if any.
template <void (*F)(Selector&)>
TransformStep Runs(Selector& s) {
  F(s);
  return TransformStep::kNone;
}

template <bool kMirror>
TransformStep Framer(Selector& s) {
  AsciiFramer(s, kMirror);
  return TransformStep::kNone;
}

TransformStep Back(Selector& s);
TransformStep Escape(Selector& s);
TransformStep Accept(Selector& s);

// The buttons first, in two columns of eleven, then the commands that have
// keys only.
const TransformCommand kCommands[] = {
    {"%E%dit", 'E', {}, Runs<EditWorkingText>},
    {"%F%rame", 'F', {}, Runs<FrameTagline>},
    {"%I%nvert", 'I', {}, Text<Invert>},
    {"%J%umble", 'J', {}, Drawn<Jumble>},
    {"l%O%case", 'O', {}, Text<LowerText>},
    {"%U%CASE", 'U', {}, Text<UpperText>},
    {"%A%nYcAsE", 'A', {}, Drawn<AnyCase>, Held::kNoCtrl},
    {"%L%eft", 'L', {}, Text<LeftText>},
    {"%R%ight", 'R', {}, Text<RightText>},
    {"%C%enter", 'C', {}, Text<CenterText>},
    {"%W% i d e", 'W', {}, Text<WideText>},
    {"no%S%pace", 'S', {}, Text<NoSpace>},
    {"n%V%wl", 'V', {}, Text<NoVowels>},
    {"%G%\xE7\xEE\xEEk", 'G', {}, Drawn<GreekLetters>},
    {"%\x98%\x96rp\x88\xA0\xA4", 'Y', {}, Drawn<AccentLetters>},
    {"%\xDE\\\xDD%\xC8\xBC\xCBs", 'N', {}, Drawn<BoxLetters>},
    {"%Z%ing'em", 'Z', {}, Runs<ZingEm>},
    {"s%H%uffle", 'H', {}, Drawn<Shuffle>},
    {"%X%late", 'X', {}, MayStore<Xlate>},
    {"%!%(&^!*#\xA8\xAD", '!', {}, MayStore<SymbolCurseKey>},
    {"%P%otluck", 'P', {}, MayStore<PotluckKey>},
    {"%B%ack", 'B', {}, Back},
    {nullptr, key::kAltP, {}, Text<WordGame>},
    {nullptr, key::kCtrlF, {}, Runs<Unframe>},
    {nullptr, key::kF8, {}, Runs<NextFrameFile>},
    {nullptr, key::CtrlLetter('A'), {}, Framer<false>},
    {nullptr, key::CtrlLetter('S'), {}, Framer<true>},
    {nullptr, key::kCtrlK, {}, Runs<KeepTagline>, Held::kShift},
    {nullptr, key::kEsc, {kMouseSecondary}, Escape},
    {nullptr, key::kEnter, {kMouseDoubleClick}, Accept},
};

const std::vector<MenuEntry>& Buttons() {
  static const std::vector<MenuEntry> buttons = ButtonsOf<TransformCommand>(kCommands);
  return buttons;
}

const TransformCommand* CommandOfKey(int key) { return RowOfKey<TransformCommand>(kCommands, key); }

bool HeldAllows(const Selector& s, Held held) {
  if (held == Held::kShift) return s.shiftHeld;
  if (held == Held::kNoCtrl) return !s.ctrlHeld;
  return true;
}

MenuGeometry Geometry(const Selector& s) {
  return MenuGeometry{3, MenuRowStep(s.con.Rows()), 11, {2, 15}, 11};
}

void FlashItem(Selector& s, int item) {
  if (s.Param(kMenuFlash) == 0) return;
  FlashMenuButton(s.con, Buttons(), Geometry(s), TagListScreen(s).ButtonColours(), item);
}

void EnterMenu(Selector& s) {
  TransformState& t = s.transform;
  t.EntryIndex = s.current;
  t.EntryText = s.tags.Record(s.current);
  t.ChangedFlag = t.FramedFlag = false;
  // Laid out on every entry, so a new screen size since the last time
  // does not leave the zones on the old rows.
  t.zones = MenuZones(Buttons(), Geometry(s));
  TagListScreen(s).ClearPanel(s.con, s.con.Rows());
  if (!s.InTransform()) t.under = s.mode;
  s.mode = BrowseMode::kTransformMenu;
  if (t.ZingerOn) ApplyZingerToEntry(s);
  t.XlateEnabled = true;
  t.CurseLock = false;
  DrawBrowseScreen(s);
  UpdateThumb(s, true);
}

// Back to the main menu.
bool LeaveMenu(Selector& s) {
  TagListScreen(s).ClearPanel(s.con, s.con.Rows());
  s.mode = s.transform.under;
  DrawMainMenu(s);
  s.redraw = true;
  return false;
}

// Enter or a double click: the current entry goes to the reader. Shutdown
// puts the entry's own text back, so the transformed form is never saved.
TransformStep Hand(Selector& s, const std::string& text) {
  TransformState& t = s.transform;
  t.handedIndex = t.EntryIndex;
  t.handedOriginal = t.EntryText;
  t.handed = true;
  t.result = text;
  return TransformStep::kDeliver;
}

TransformStep Accept(Selector& s) { return Hand(s, s.tags.Record(s.current)); }

// The highlight left the entry: it gets its earlier text back.
void FollowHighlight(Selector& s) {
  TransformState& t = s.transform;
  s.tags.SetRecord(t.EntryIndex, t.EntryText);
  t.EntryText = s.tags.Record(s.current);
  t.EntryIndex = s.current;
  t.FramedFlag = t.ChangedFlag = t.CurseLock = false;
  if (t.ZingerOn) ApplyZingerToEntry(s);
  s.redraw = true;
}

// Esc, the secondary button or Back: true when the menu is to be left.
bool BackOut(Selector& s, bool back) {
  TransformState& t = s.transform;
  s.con.WaitRelease();
  if (t.ChangedFlag) {
    s.tags.SetRecord(s.current, t.EntryText);
    t.ChangedFlag = false;
    t.FramedFlag = false;
    s.redraw = true;
    return back;
  }
  s.tags.SetRecord(t.EntryIndex, t.EntryText);
  return true;
}

// Back leaves the menu; Esc first takes back what was done to the entry.
TransformStep Back(Selector& s) {
  return BackOut(s, true) ? TransformStep::kLeave : TransformStep::kNone;
}

TransformStep Escape(Selector& s) {
  return BackOut(s, false) ? TransformStep::kLeave : TransformStep::kNone;
}

// The two bottom corners start the ASCII framer as Ctrl+S (mirror, left
// corner) and Ctrl+A (plain, right corner) do; a click the scroll bar takes
// is no command.
int TranslateFramerKeys(Selector& s, int ev, int row, int col) {
  if (ev != kMousePrimary) return ev;
  int R = s.con.Rows(), C = s.con.Cols();
  if (row == R && col == 1) return key::CtrlLetter('S');
  if (row == R && col == C) return key::CtrlLetter('A');
  int before = s.current;
  if (ScrollBarClick(s, row, col)) {
    if (s.current != before) UpdateThumb(s);
    return 0;
  }
  return ev;
}

}  // namespace

void DrawTransformMenu(Selector& s) {
  if (s.mode == BrowseMode::kHallOfFrame) return;
  DrawMenu(s.con, Buttons(), Geometry(s), TagListScreen(s).ButtonColours());
}

void StoreTransform(Selector& s) {
  TransformState& t = s.transform;
  s.tags.SetRecord(s.current, t.WorkingText);
  t.ChangedFlag = true;
  t.CurseLock = false;
  s.redraw = true;
}

void ApplyZingerToEntry(Selector& s) {
  std::string text = s.tags.Record(s.current);
  if (!ApplyZinger(text, s.transform.ZingerText)) return;
  s.tags.SetRecord(s.current, text);
  s.transform.ChangedFlag = true;
  s.redraw = true;
}

bool TransformLoop(Selector& s) {
  Console& con = s.con;
  TransformState& t = s.transform;
  EnterMenu(s);
  for (;;) {
    ListEvent e = NextListEvent(s);
    int ev = e.key;
    ShiftState sh = con.Shift();
    DiagnosticPanel(s);
    if (ev == 0 && s.current == t.EntryIndex) continue;
    // Keys typed by Gruvo are acted on one by one, slowly enough to watch.
    if (s.gruvo.feed) con.Pause(8);

    ev = TranslateFramerKeys(s, ev, e.row, e.col);
    if (s.mode == BrowseMode::kHallOfFrame) {
      if (HallOfFrameEvent(s, ev)) {
        Hand(s, t.result);
        return true;
      }
      continue;
    }
    if (s.current != t.EntryIndex) {
      FollowHighlight(s);
      continue;
    }
    bool clicked = false;
    if (ev == kMousePrimary) {
      int item = Console::ZoneHit(e.row, e.col, t.zones);
      if (item > 0) ev = Buttons()[size_t(item - 1)].hotKey;
      clicked = item > 0;
    }
    int item = MenuSlotOfKey(Buttons(), ev);
    if (item > 0) FlashItem(s, item);
    // A held button is one click: the picker reports it on every poll.
    if (clicked) con.WaitRelease();
    if (ev == 'P' && sh.alt) ev = key::kAltP;
    t.WorkingText = TrimRight(s.tags.Record(s.current));
    const TransformCommand* c = CommandOfKey(ev);
    if (c == nullptr || !HeldAllows(s, c->rule)) continue;
    switch (c->run(s)) {
      case TransformStep::kStore: StoreTransform(s); break;
      case TransformStep::kLeave: return LeaveMenu(s);
      case TransformStep::kDeliver: return true;
      case TransformStep::kNone: break;
    }
  }
}

void Beautify(Selector& s) {
  if (TransformLoop(s)) DeliverTagline(s, s.transform.result);
}

}  // namespace ql3
