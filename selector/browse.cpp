// The browse screen: layout, and the command loop that reads
// every key and click through the list picker.
#include <algorithm>

#include "letter_jump.h"
#include "selector.h"
#include "strutil.h"

namespace ql3 {

namespace {

const char kBanner[] = "QL 3.0 - Tagline Selector";
void SetPointerShape(Selector& s) {
  int ch = s.style[kPointerChar];
  if (ch > 0)
    s.con.SetTextPointer(0x0000, uint16_t((s.colour[kPointerColor] & 0xFF) << 8 | (ch & 0xFF)));
  else
    s.con.SetTextPointer(0x77FF, 0x7700);
}

}  // namespace

void DrawTopLine(Selector& s) {
  int menu = s.colour[kMenuColor], hot = s.colour[kMenuHotColor];
  int c = s.con.Cols();
  s.con.FillBox(1, 1, 1, c, menu);
  s.con.WriteChar(1, 1, 13, s.soundOn ? hot : menu);
  s.con.WriteChar(1, 3, 14, s.tuneOn ? hot : menu);
  int len = int(sizeof(kBanner)) - 1;
  s.con.WriteText(1, (c - len) / 2, kBanner, menu);
}

void DrawBrowseScreen(Selector& s) {
  Console& con = s.con;
  s.rows = con.Rows();
  s.cols = con.Cols();
  con.HidePointer();
  ListWindow win = TagListWindow(s);
  con.FillBox(2, win.left, s.rows, s.cols, s.colour[kWindowColor]);
  win.Draw(con);
  DrawTopLine(s);
  win.DrawTitle(con, s.tags.title);
  DrawScrollBar(s);
  win.DrawShadow(con);
  SetPointerShape(s);
  if (s.transformActive)
    DrawTransformMenu(s);
  else
    DrawMainMenu(s);
  con.ShowPointer();
  s.redraw = true;
}

void RestoreCoveredTag(Selector& s) {
  if (!s.lastTagShown) return;
  s.tags.SetRecord(s.coveredIndex, s.coveredText);
  s.lastTagShown = false;
  s.redraw = true;
}

namespace {

// F2 to F5: the sound effects and tune player switches.
void SoundSwitch(Selector& s, int key) {
  bool effects = key == key::kF2 || key == key::kF4;
  bool permanent = key == key::kF4 || key == key::kF5;
  bool& sw = effects ? s.soundOn : s.tuneOn;
  sw = !sw;
  if (permanent) s.configChanges.soundSwitches = true;
  std::string text = effects ? " Sound F/X " : " Wurlitzer ";
  if (permanent) text += "switch ";
  text += sw ? "ON" : "OFF";
  text += " ";
  Message(s, text, effects ? 16 : 24);
  DrawTopLine(s);
}

void ShowLastTag(Selector& s) {
  if (s.fileListShown || s.lastTagShown) return;
  s.coveredIndex = s.current;
  s.coveredText = s.tags.Record(s.current);
  s.tags.SetRecord(s.current, s.cfg.LastTagline.Text());
  s.lastTagShown = true;
  s.redraw = true;
}

void CloseOrQuit(Selector& s) {
  if (s.transformActive) {
    s.con.FillBox(2, 1, s.rows, 26, s.colour[kWindowColor]);
    s.transformActive = false;
    DrawMainMenu(s);
    return;
  }
  if (s.searchCount > 0 || s.fileListShown) {
    RestoreCoveredTag(s);
    if (s.searchCount > 0) CloseSearchWindow(s);
    if (s.fileListShown) LeaveFileList(s);
    s.con.WaitRelease();
    s.hotMarker = 0;
    DrawBrowseScreen(s);
    return;
  }
  s.quitting = true;
}

// A click outside the taglines: the main-menu button under it, as its key.
int MenuClick(Selector& s, int row, int col) {
  if (s.transformActive) return 0;
  int button = Console::ZoneHit(row, col, s.menuZones);
  if (button == 0) return 0;
  FlashButton(s, button);
  if (button == 2) s.insertMode = true;
  if (button == 6 && s.ctrlHeld) s.keepSearchText = true;
  if (button == 10) {
    s.pointerReturn = true;
    s.pointerReturnCol = col;
  }
  return MainMenuCommand(button);
}

// The commands of the browse screen, in the order the loop tries them.
void Dispatch(Selector& s, int ev) {
  if (ColourSetKey(s, ev)) return;
  bool list = s.fileListShown;
  switch (ev) {
    case 'B':
      if (!list && TransformLoop(s)) {
        DeliverTagline(s, s.transformText);
        return;
      }
      return;
    case 'D':
      DeleteTag(s);
      return;
    case 'E':
      EditTag(s);
      return;
    case 'S':
      if (!list) SearchTags(s);
      return;
    case 'W':
      PlayTune(s);
      return;
    case 'Z':
      if (!list) ScreenSize(s);
      return;
    case 'T':
      if (!list && !s.shiftHeld && s.tagFileCount >= 2) ShowTagFileList(s);
      return;
    case 'L':
      ShowLastTag(s);
      return;
    case key::kF9:
      ChooseTuneFile(s);
      return;
    case 'G':
      if (!list) Gruvo(s);
      return;
    case 'C':
      if (!list && RandomPick(s)) DeliverTagline(s, s.tags.Record(s.current));
      return;
    case 'Q':
    case key::kEsc:
    case kMouseSecondary:
      CloseOrQuit(s);
      return;
    case key::kEnter:
    case kMouseDoubleClick:
      if (list)
        OpenListedFile(s);
      else
        DeliverTagline(s, s.tags.Record(s.current));
      return;
    default:
      return;
  }
}

}  // namespace

int NextListEvent(Selector& s, int hotMarker) {
  bool drawn = s.redraw;
  int ev = drawn ? s.tags.count : 0;
  int before = s.current;
  ListWindow win = TagListWindow(s);
  int wr = win.ListRow(), wc = win.ListCol();
  LISTPICK(s.con, s.picker, kTagWidth, s.tags.Items(), s.current, s.top, ev,
           TagListLook(s, hotMarker), wr, wc);
  s.windowRow = wr;
  s.windowCol = wc;
  s.redraw = ev != 0;
  ev = FoldUpper(ev);
  ShiftState sh = s.con.Shift();
  s.shiftHeld = ShiftForJump(sh, ev > 0 && MainMenuButtonOfKey(ev) > 0);
  s.ctrlHeld = sh.ctrl;
  s.event = ev;
  if (s.current != before || drawn) UpdateThumb(s);
  return ev;
}

void CommandLoop(Selector& s) {
  Console& con = s.con;
  while (!s.quitting && !s.delivered) {
    int ev = NextListEvent(s, s.hotMarker);
    int wr = s.windowRow, wc = s.windowCol;
    if (s.pointerReturn) {
      con.MovePointer(MainMenuButtonRow(s, 10), s.pointerReturnCol);
      s.pointerReturn = false;
    }
    ev = MainMenuHotKey(ev);  // Ins and Del
    if (ev == kMousePrimary && wr == 1 && wc == 1) ev = s.shiftHeld ? key::kF4 : key::kF2;
    if (ev == kMousePrimary && wr == 1 && wc == 3) ev = s.shiftHeld ? key::kF5 : key::kF3;
    if (ev == key::kF2 || ev == key::kF3 || ev == key::kF4 || ev == key::kF5) {
      SoundSwitch(s, ev);
      continue;
    }
    if (ev == key::kCtrlF) {
      s.keepSearchText = true;
      ev = 'F';
    }
    bool flashed = false;
    if (ev == 'I' && !s.fileListShown && !s.shiftHeld) {
      FlashButton(s, 2);
      flashed = true;
      ev = 'E';
      s.insertMode = true;
    }
    bool ordinary = ev > 0 && ev < 256;
    if (s.fileListShown && s.Param(kLetterJump) != 0 && !s.shiftHeld && ordinary &&
        FileListLetterJump(s, ev))
      ev = key::kEnter;
    if (ev == kMousePrimary && ScrollBarClick(s, wr, wc)) continue;
    if (s.fileListShown && ev != key::kEnter && ev != key::kEsc && ev != kMouseDoubleClick &&
        ev != kMouseSecondary)
      continue;
    if (s.shiftHeld && s.Param(kLetterJump) != 0 && ordinary) {
      static const char kShifted[] = "!@#$%^&*()";
      const char* p = std::char_traits<char>::find(kShifted, 10, char(ev));
      int k = p ? "1234567890"[p - kShifted] : ev;
      if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) {
        LetterJump(s, k);
        continue;
      }
    }
    if (s.lastTagShown && s.current != s.coveredIndex) RestoreCoveredTag(s);
    DiagnosticPanel(s);
    // Shift+I is not insert: it neither flashes nor runs.
    if (!s.fileListShown && !flashed && ev != 'I') {
      int b = MainMenuButtonOfKey(ev);
      if (b > 0) FlashButton(s, b);
    }
    if (ev == kMousePrimary) ev = MenuClick(s, wr, wc);
    if (ev == 'I' && s.shiftHeld) ev = 0;
    if (ev != 0) Dispatch(s, ev);
  }
}

}  // namespace ql3
