// The transform menu: its panel of 22 buttons and the loop that applies
// the transforms to the highlighted tagline as previews.
#include <algorithm>

#include "menu_table.h"
#include "selector.h"
#include "strutil.h"
#include "texttransforms.h"

namespace ql3 {

namespace {

// The buttons in two columns of eleven; a button's command is its hot key.
const std::vector<MenuEntry> kTransformMenu = {
    {"%E%dit", 'E', {}, 'E'},
    {"%F%rame", 'F', {}, 'F'},
    {"%I%nvert", 'I', {}, 'I'},
    {"%J%umble", 'J', {}, 'J'},
    {"l%O%case", 'O', {}, 'O'},
    {"%U%CASE", 'U', {}, 'U'},
    {"%A%nYcAsE", 'A', {}, 'A'},
    {"%L%eft", 'L', {}, 'L'},
    {"%R%ight", 'R', {}, 'R'},
    {"%C%enter", 'C', {}, 'C'},
    {"%W% i d e", 'W', {}, 'W'},
    {"no%S%pace", 'S', {}, 'S'},
    {"n%V%wl", 'V', {}, 'V'},
    {"%G%\xE7\xEE\xEEk", 'G', {}, 'G'},
    {"%\x98%\x96rp\x88\xA0\xA4", 'Y', {}, 'Y'},
    {"%\xDE\\\xDD%\xC8\xBC\xCBs", 'N', {}, 'N'},
    {"%Z%ing'em", 'Z', {}, 'Z'},
    {"s%H%uffle", 'H', {}, 'H'},
    {"%X%late", 'X', {}, 'X'},
    {"%!%(&^!*#\xA8\xAD", '!', {}, '!'},
    {"%P%otluck", 'P', {}, 'P'},
    {"%B%ack", 'B', {}, 'B'}};

MenuGeometry Geometry(const Selector& s) {
  return MenuGeometry{3, MenuRowStep(s.con.Rows()), 11, {2, 15}, 11};
}

MenuColours Colours(const Selector& s) {
  return MenuColours{(s.colour[kWindowColor] >> 4) & 15, s.colour[kMenuColor],
                     s.colour[kMenuHotColor]};
}

void FlashItem(Selector& s, int item) {
  if (s.Param(kMenuFlash) == 0) return;
  FlashMenuButton(s.con, kTransformMenu, Geometry(s), Colours(s), item);
}

void EnterMenu(Selector& s) {
  TransformState& t = s.transform;
  t.EntryIndex = s.current;
  t.EntryText = s.tags.Record(s.current);
  t.ChangedFlag = t.FramedFlag = t.HallOfFrameMode = false;
  // Laid out on every entry, so a new screen size since the last time
  // does not leave the zones on the old rows.
  s.transform.zones = MenuZones(kTransformMenu, Geometry(s));
  s.con.FillBox(2, 1, s.con.Rows(), 26, s.colour[kWindowColor]);
  s.transformActive = true;
  if (t.ZingerOn) ApplyZingerToEntry(s);
  t.XlateEnabled = true;
  t.CurseLock = false;
  DrawBrowseScreen(s);
  UpdateThumb(s, true);
}

// Back to the main menu with Esc.
bool LeaveMenu(Selector& s) {
  s.con.FillBox(2, 1, s.con.Rows(), 26, s.colour[kWindowColor]);
  s.transformActive = false;
  DrawMainMenu(s);
  s.event = key::kEsc;
  s.redraw = true;
  return false;
}

// Enter or a double click: the current entry goes to the reader. Shutdown
// puts the entry's own text back, so the transformed form is never saved.
bool Accept(Selector& s, const std::string& text, int ev) {
  s.transformIndex = s.transform.EntryIndex;
  s.transformOriginal = s.transform.EntryText;
  s.handedFromTransform = true;
  s.transformText = text;
  s.event = ev;
  return true;
}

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

// Ctrl+A, Ctrl+S and the two bottom corners start the ASCII framer: the
// event becomes 1 (plain) or 19 (mirror).
int TranslateFramerKeys(Selector& s, int ev, int row, int col) {
  if (ev != kMousePrimary) return ev;
  int R = s.con.Rows(), C = s.con.Cols();
  if (row == R && col == 1) return 19;
  if (row == R && col == C) return 1;
  int before = s.current;
  if (ScrollBarClick(s, row, col)) {
    if (s.current != before) UpdateThumb(s);
    return 0;
  }
  return ev;
}

}  // namespace

void DrawTransformMenu(Selector& s) {
  if (s.transform.HallOfFrameMode) return;
  DrawMenu(s.con, kTransformMenu, Geometry(s), Colours(s));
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
    int ev = NextListEvent(s, 0);
    int wr = s.windowRow, wc = s.windowCol;
    ShiftState sh = con.Shift();
    DiagnosticPanel(s);
    if (ev == 0 && s.current == t.EntryIndex) continue;
    // Keys typed by Gruvo are acted on one by one, slowly enough to watch.
    if (s.gruvoFeed) con.Pause(8);

    ev = TranslateFramerKeys(s, ev, wr, wc);
    if (t.HallOfFrameMode) {
      if (HallOfFrameEvent(s, ev)) return Accept(s, s.transformText, ev);
      continue;
    }
    if (s.current != t.EntryIndex) {
      FollowHighlight(s);
      continue;
    }
    bool clicked = false;
    if (ev == kMousePrimary) {
      int item = Console::ZoneHit(wr, wc, t.zones);
      if (item > 0) ev = kTransformMenu[size_t(item - 1)].command;
      clicked = item > 0;
    }
    int item = MenuSlotOfKey(kTransformMenu, ev);
    if (item > 0) FlashItem(s, item);
    // A held button is one click: the picker reports it on every poll.
    if (clicked) con.WaitRelease();
    if (ev == 6 && t.FramedFlag) {
      s.tags.SetRecord(s.current, t.UnframedText);
      t.FramedFlag = false;
      s.redraw = true;
      continue;
    }
    if (ev == 'P' && sh.alt) ev = key::kAltP;
    if (ev == key::kEsc || ev == kMouseSecondary || ev == 'B') {
      if (BackOut(s, ev == 'B')) return LeaveMenu(s);
      continue;
    }
    if (ev == key::kEnter || ev == kMouseDoubleClick)
      return Accept(s, s.tags.Record(s.current), ev);
    t.WorkingText = TrimRight(s.tags.Record(s.current));
    if (TransformKey(s, ev)) StoreTransform(s);
  }
}

}  // namespace ql3
