// The browse screen: layout, and the command loop that reads
// every key and click through the list picker.
#include <algorithm>

#include "gadgets.h"
#include "letter_jump.h"
#include "strutil.h"

namespace ql3 {

namespace {

const char kBanner[] = "QL 3.0 - Tagline Selector";

}  // namespace

// Characters 13 and 14 at columns 1 and 3 show the sound-effects and tune switches, each in the
// hot colour when on. CommandLoop turns clicks on exactly these two cells into F2 to F5.
void DrawTopLine(Selector& s) {
  int menu = s.Colour(kMenuColor), hot = s.Colour(kMenuHotColor);
  int c = s.con.Cols();
  s.con.FillBox(1, 1, 1, c, menu);
  s.con.WriteChar(1, 1, 13, s.soundOn ? hot : menu);
  s.con.WriteChar(1, 3, 14, s.tuneOn ? hot : menu);
  int len = int(sizeof(kBanner)) - 1;
  // The banner is centred: on 80 columns with a 25-character banner it starts at (80 - 25) / 2 =
  // 27.
  s.con.WriteText(1, (c - len) / 2, kBanner, menu);
}

void DrawBrowseScreen(Selector& s) {
  Console& con = s.con;
  // The size is read again on every draw, so the layout follows the console.
  s.rows = con.Rows();
  s.cols = con.Cols();
  con.HidePointer();
  TagListScreen(s).Draw(con, s.tags.title, s.rows, {s.tags.count, s.current, s.top}, s.lastPct);
  DrawTopLine(s);
  if (s.InTransform())
    DrawTransformMenu(s);
  else
    DrawMainMenu(s);
  con.ShowPointer();
  // Forces the next NextListEvent to treat the list as freshly drawn and to update the thumb.
  s.redraw = true;
}

void RestoreCoveredTag(Selector& s) {
  if (!s.lastTag) return;
  // Puts back the record that ShowLastTag replaced, at the index it saved.
  s.tags.SetRecord(s.lastTag->index, s.lastTag->text);
  s.lastTag.reset();
  s.redraw = true;
}

void ShowLastTag(Selector& s) {
  // Not done in the file list, and not again while a record is still covered, so the saved
  // original is never overwritten.
  if (s.mode == BrowseMode::kFileList || s.lastTag) return;
  s.lastTag = CoveredTag{s.current, s.tags.Record(s.current)};
  s.tags.SetRecord(s.current, s.cfg.LastTagline.Text());
  s.redraw = true;
}

void CloseOrQuit(Selector& s) {
  if (s.InTransform()) {
    TagListScreen(s).ClearPanel(s.con, s.rows);
    s.mode = s.transform.under;
    DrawMainMenu(s);
    return;
  }
  // The covered record is restored before the window closes, so the list that closing brings back
  // holds the original text.
  if (s.mode == BrowseMode::kSearchWindow || s.mode == BrowseMode::kFileList) {
    RestoreCoveredTag(s);
    if (s.mode == BrowseMode::kSearchWindow) CloseSearchWindow(s);
    if (s.mode == BrowseMode::kFileList) LeaveFileList(s);
    s.con.WaitRelease();
    DrawBrowseScreen(s);
    return;
  }
  s.quitting = true;
}

void ChooseOrDeliver(Selector& s) {
  if (s.mode == BrowseMode::kFileList)
    OpenListedFile(s);
  else
    DeliverTagline(s, s.tags.Record(s.current));
}

namespace {

// F2 to F5: the sound effects and tune player switches.
void SoundSwitch(Selector& s, int key) {
  // F2 and F3 switch the sound effects and the tune for now. F4 and F5 do the same but also mark
  // the switches for saving with the configuration.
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

// A click outside the taglines: the main-menu button under it, with what
// the click itself asks for; 0 for none.
int MenuClick(Selector& s, int row, int col) {
  if (s.InTransform()) return 0;
  int button = Console::ZoneHit(row, col, s.menu.zones);
  if (button == 0) return 0;
  FlashButton(s, button);
  // Ctrl on the search button keeps the previous search text.
  if (button == MainMenuButtonOfKey('S') && s.ctrlHeld) s.search.keepText = true;
  // The column is kept so that CommandLoop can put the pointer back on this button's row on its
  // next pass.
  if (button == MainMenuButtonOfKey('Z')) s.menu.pointerReturnCol = col;
  return button;
}

}  // namespace

ListEvent NextListEvent(Selector& s) {
  bool drawn = s.redraw;
  ListEvent e;
  // Pick receives the item count while a redraw is pending and 0 otherwise, and it returns the
  // event in the same variable.
  int ev = drawn ? s.tags.count : 0;
  int before = s.current;
  TagListScreen(s).Pick(s.con, s.picker, kTagWidth, s.tags.Items(), s.current, s.top, ev,
                        HotMarker(s), s.Param(kWrapLists) != 0, e.row, e.col);
  s.redraw = ev != 0;
  e.key = FoldUpper(ev);
  ShiftState sh = s.con.Shift();
  s.shiftHeld = ShiftForJump(sh, ev > 0 && MainMenuButtonOfKey(ev) > 0);
  s.ctrlHeld = sh.ctrl;
  // The scroll-bar thumb is updated only when the highlight moved or the list was drawn.
  if (s.current != before || drawn) UpdateThumb(s);
  return e;
}

void CommandLoop(Selector& s) {
  Console& con = s.con;
  while (!s.quitting && !s.delivered) {
    ListEvent e = NextListEvent(s);
    int ev = e.key;
    const bool fileList = s.mode == BrowseMode::kFileList;
    if (s.menu.pointerReturnCol != 0) {
      con.MovePointer(MainMenuButtonRow(s, MainMenuButtonOfKey('Z')), s.menu.pointerReturnCol);
      s.menu.pointerReturnCol = 0;
    }
    // The order of the steps matters. Ins and Del become menu keys first, then top-line clicks
    // become F2 to F5, before any other handling sees them.
    ev = MainMenuHotKey(ev);  // Ins and Del
    // Shift with a click on a switch makes it permanent: F4 instead of F2, F5 instead of F3.
    if (ev == kMousePrimary && e.row == 1 && e.col == 1) ev = s.shiftHeld ? key::kF4 : key::kF2;
    if (ev == kMousePrimary && e.row == 1 && e.col == 3) ev = s.shiftHeld ? key::kF5 : key::kF3;
    if (ev == key::kF2 || ev == key::kF3 || ev == key::kF4 || ev == key::kF5) {
      SoundSwitch(s, ev);
      continue;
    }
    if (ev == key::kCtrlF) {
      s.search.keepText = true;
      ev = 'F';
    }
    // Insert flashes its button at once; Shift+I is no insert.
    bool flashed = false;
    if (ev == 'I' && !fileList && !s.shiftHeld) {
      FlashButton(s, MainMenuButtonOfKey('I'));
      flashed = true;
    }
    bool ordinary = ev > 0 && ev < 256;
    // In the file list, a letter that jumps to a file opens it by turning into Enter.
    if (fileList && s.Param(kLetterJump) != 0 && !s.shiftHeld && ordinary &&
        FileListLetterJump(s, ev))
      ev = key::kEnter;
    if (ev == kMousePrimary && ScrollBarClick(s, e.row, e.col)) continue;
    // In the file list, events it does not take are dropped here, before any browse command.
    if (fileList && !TakenInFileList(ev)) continue;
    if (s.shiftHeld && s.Param(kLetterJump) != 0 && ordinary) {
      static const char kShifted[] = "!@#$%^&*()";
      // Shift with a digit may arrive as its shifted symbol: '#' maps back to '3'. Digits and
      // upper-case letters then jump, and every other key goes on.
      const char* p = std::char_traits<char>::find(kShifted, 10, char(ev));
      int k = p ? "1234567890"[p - kShifted] : ev;
      if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) {
        LetterJump(s, k);
        continue;
      }
    }
    // Moving off the record covered by ShowLastTag puts its text back.
    if (s.lastTag && s.current != s.lastTag->index) RestoreCoveredTag(s);
    DiagnosticPanel(s);
    // Insert has already flashed or is ignored, so it is skipped here to avoid a second flash.
    if (!fileList && !flashed && ev != 'I') {
      int b = MainMenuButtonOfKey(ev);
      if (b > 0) FlashButton(s, b);
    }
    if (ev == kMousePrimary) {
      if (int button = MenuClick(s, e.row, e.col)) RunMainMenuButton(s, button);
      continue;
    }
    if (ev == 'I' && s.shiftHeld) continue;
    // Colour-set keys are taken first, and only the keys they do not take reach the browse
    // commands.
    if (ev != 0 && !ColourSetKey(s, ev)) RunBrowseCommand(s, ev);
  }
}

}  // namespace ql3
