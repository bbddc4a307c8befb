// The transform menu: its panel of 22 buttons and the loop that applies
// the transforms to the highlighted tagline as previews.
#include <algorithm>

#include "selector.h"
#include "strutil.h"
#include "texttransforms.h"

namespace ql3 {

namespace {

const char* const kLabels[kTransformItems] = {
    "%E%dit",      "%F%rame",     "%I%nvert",         "%J%umble",
    "l%O%case",    "%U%CASE",     "%A%nYcAsE",        "%L%eft",
    "%R%ight",     "%C%enter",    "%W% i d e",        "no%S%pace",
    "n%V%wl",      "%G%\xE7\xEE\xEEk", "%\x98%\x96rp\x88\xA0\xA4", "%\xDE\\\xDD%\xC8\xBC\xCBs",
    "%Z%ing'em",   "s%H%uffle",   "%X%late",          "%!%(&^!*#\xA8\xAD",
    "%P%otluck",   "%B%ack"};

constexpr int kButtonWidth = 11;
constexpr int kAltP = -25;

int PanelColour(const Selector& s) { return (s.colour[kWindowColor] >> 4) & 15; }

void DrawItem(Selector& s, int item, bool pressed) {
  MenuButton(s.con, TransformItemRow(s.con.Rows(), item), TransformItemCol(item), kButtonWidth,
             kLabels[item - 1], PanelColour(s), s.colour[kMenuColor], s.colour[kMenuHotColor],
             pressed);
}

void LayoutZones(Selector& s) {
  auto& zones = s.transform.zones;
  zones.clear();
  for (int k = 1; k <= kTransformItems; ++k) {
    int r = TransformItemRow(s.con.Rows(), k), c = TransformItemCol(k);
    zones.push_back(Zone{r, c, r, c + kButtonWidth - 1});
  }
}

// The item of a hotkey, 0 when the key chooses none.
int ItemOfKey(int key) {
  if (key < 1 || key > 255) return 0;
  const char* p = std::char_traits<char>::find(kTransformHotkeys, kTransformItems, char(key));
  return p ? int(p - kTransformHotkeys) + 1 : 0;
}

void FlashItem(Selector& s, int item) {
  if (s.Param(kMenuFlash) == 0) return;
  s.con.HidePointer();
  DrawItem(s, item, true);
  s.con.ShowPointer();
}

void EnterMenu(Selector& s) {
  TransformState& t = s.transform;
  t.EntryIndex = s.current;
  t.EntryText = s.tags.Record(s.current);
  t.ChangedFlag = t.FramedFlag = t.HallOfFrameMode = false;
  // Laid out on every entry, so a new screen size since the last time
  // does not leave the zones on the old rows.
  LayoutZones(s);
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

int TransformItemRow(int rows, int item) {
  int k = item > 11 ? item - 11 : item;
  return 3 + (k - 1) * MenuSpacing(rows);
}

int TransformItemCol(int item) { return item > 11 ? 15 : 2; }

void DrawTransformMenu(Selector& s) {
  if (s.transform.HallOfFrameMode) return;
  for (int k = 1; k <= kTransformItems; ++k) DrawItem(s, k, false);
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
    if (sh.scrollLock) DiagnosticPanel(s);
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
      if (item > 0) ev = kTransformHotkeys[item - 1];
      clicked = item > 0;
    }
    int item = ItemOfKey(ev);
    if (item > 0) FlashItem(s, item);
    // A held button is one click: the picker reports it on every poll.
    if (clicked) con.WaitRelease();
    if (ev == 6 && t.FramedFlag) {
      s.tags.SetRecord(s.current, t.UnframedText);
      t.FramedFlag = false;
      s.redraw = true;
      continue;
    }
    if (ev == 'P' && sh.alt) ev = kAltP;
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
