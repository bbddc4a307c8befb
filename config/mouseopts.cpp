// The mouse options editor: worked with the mouse, it applies every change
// to the mouse at once so the user feels it while still here.
#include <string>

#include "bottomline.h"
#include "ql3cfg.h"
#include "switchwidget.h"
#include "zones.h"

namespace ql3 {

namespace {

// Fields are numbered from 1 in the order of MouseBoxes; fields 1-6 also index the options they
// edit.
enum MouseField { kFieldOn = 1, kFieldLeft = 2, kFieldTicks = 3, kFieldThreshold = 4,
                  kFieldHorizontal = 5, kFieldVertical = 6, kFieldPointer = 7, kFieldTrack = 8 };
// The pointer choices sit on row 23: column 20 is the standard pointer, and the even columns after
// it, up to 76, hold the others.
constexpr int kPointerRow = 23, kDefaultPointerCol = 20, kLastPointerCol = 76;

const Zone& Box(int f) { return MouseBoxes()[size_t(f - 1)]; }
int16_t& Option(CfgProgram& p, int i) { return p.cfg.MouseOptions[size_t(i)]; }

// Fields 1-6 edit options 1-6.
void DrawMouseSwitch(CfgProgram& p, int f, bool animate, bool movePointer) {
  int on = p.ui.switchOn, off = p.ui.switchOff;
  // Both colours lowered by 8 mark every switch but the focused one.
  if (f != p.mouseFocus) on -= 8, off -= 8;
  DrawSwitch(p.con, Option(p, f), MouseSwitches()[size_t(f - 1)], on, off, animate, movePointer);
}

void DrawNumbers(CfgProgram& p) {
  for (int f = kFieldTicks; f <= kFieldVertical; ++f) DrawNumber(p.con, Option(p, f), Box(f), 7);
}

void DrawAll(CfgProgram& p) {
  DrawMouseSwitch(p, kFieldOn, false, false);
  DrawMouseSwitch(p, kFieldLeft, false, false);
  DrawNumbers(p);
}

// Both switches are redrawn because their colours depend on which field has the focus.
void Focus(CfgProgram& p, int to) {
  int from = p.mouseFocus;
  if (to == from) return;
  p.mouseFocus = to;
  MoveFocusFrame(p, &Box(from), Box(to));
  DrawAll(p);
}

// The numbers reach the mouse at once, so the user feels each step while editing.
void ApplyNumbers(CfgProgram& p) {
  const auto& m = p.cfg.MouseOptions;
  p.con.SetDoubleClickTicks(m[kDoubleClickTicks]);
  p.con.MouseSpeed(m[kHorizontalSpeed], m[kVerticalSpeed], m[kDoubleSpeedThreshold]);
}

// Five flashes of the box: black, dark grey, grey, the bottom-line colour.
void Flash(CfgProgram& p, const Zone& b) {
  std::vector<uint8_t> saved;
  p.con.SaveBox(b.top, b.left, b.bottom, b.right, saved);
  for (int n = 0; n < 5; ++n)
    for (int attr : {0, 8, 7, p.ui.bottom}) {
      p.con.PaintBox(b.top, b.left, b.bottom, b.right, attr);
      p.con.PauseMs(70);
    }
  p.con.RestoreBox(b.top, b.left, b.bottom, b.right, saved);
}

void SwitchClick(CfgProgram& p, int f, int row, int col) {
  const Zone& b = Box(f);
  bool onSwitch = FindZone({MouseSwitches()[size_t(f - 1)]}, row, col) != 0;
  // The captions start twelve columns into the box: two cells on the on row, three on the off row.
  bool onCaption = (row == OnRow(b) && col >= b.left + 12 && col <= b.left + 13) ||
                   (row == OffRow(b) && col >= b.left + 12 && col <= b.left + 14);
  // Only the left-hand switch toggles on a click on the switch itself; the on/off field changes
  // only through its captions.
  if (onSwitch && f == kFieldLeft) {
    Option(p, f) = Option(p, f) == 0 ? 1 : 0;
    DrawMouseSwitch(p, f, true, true);
  } else if (onCaption) {
    int v = row == OnRow(b) ? 1 : 0;
    bool changed = Option(p, f) != v;
    Option(p, f) = int16_t(v);
    DrawMouseSwitch(p, f, changed, false);
  }
  // The handedness goes to the mouse after every click on either switch.
  p.con.SetLeftHanded(Option(p, kLeftHanded) != 0);
  // announcedLeft holds the last mode announced, so the flash and the notice come only when the
  // mode really changes.
  if (f == kFieldLeft && (onSwitch || onCaption) && Option(p, kLeftHanded) != p.announcedLeft) {
    Flash(p, b);
    p.announcedLeft = Option(p, kLeftHanded);
    Notice(p.con, std::string(" Warning! mouse mode changed.  New mode: ") +
                      (p.announcedLeft != 0 ? "Left Hand" : "Right Hand") + ". Press any key...",
           p.ui.bottom);
  }
  // The mouse cannot be switched off here: the notice is shown once the button is let go, then the
  // option goes back to 1.
  if (Option(p, kMouseOn) == 0) {
    p.con.WaitRelease();
    Notice(p.con, "You can't be *serious*.  Unplug it if you don't like it.  Press any key...",
           p.ui.bottom);
    Option(p, kMouseOn) = 1;
    DrawMouseSwitch(p, kFieldOn, false, false);
  }
}

// The click that started a repeat was given up by the loop that read it;
// its hold is still this button's.
bool PrimaryStillHeld(Console& con) {
  int buttons = 0, row = 0, col = 0;
  con.HeldState(buttons, row, col);
  return (buttons & kButtonLeft) != 0;
}

// The increase and decrease buttons repeat while the primary button is held.
void NumberClick(CfgProgram& p, int f, int row, int col) {
  const Zone& b = Box(f);
  int step = 0;
  // A click elsewhere in the box leaves the step at 0, so the value is only applied and redrawn.
  if (row == ButtonRow(b) && col == IncreaseCol(b)) step = 1;
  if (row == ButtonRow(b) && col == DecreaseCol(b)) step = -1;
  // Values wrap within 1..hi: for the ticks, 16 + 1 gives 1 and 1 - 1 gives 16; the others run
  // 1..99.
  const int hi = f == kFieldTicks ? 16 : 99;
  do {
    // The pause comes before each step, so a held button gives about four steps a second for the
    // ticks and eight for the others.
    p.con.PauseMs(f == kFieldTicks ? 250 : 125);
    int v = Option(p, f) + step;
    if (v > hi) v = 1;
    if (v < 1) v = hi;
    Option(p, f) = int16_t(v);
    ApplyNumbers(p);
    DrawNumbers(p);
  } while (PrimaryStillHeld(p.con));
}

void PointerClick(CfgProgram& p, int col) {
  if (col == kDefaultPointerCol) {
    // The standard pointer is what the record keeps as 0.
    Option(p, kConfigPointerChar) = 0;
    SetPointerChar(p, 0);
  } else if (col > kDefaultPointerCol && col <= kLastPointerCol && col % 2 == 0) {
    int ch = p.con.ReadChar(kPointerRow, col);
    Option(p, kConfigPointerChar) = int16_t(ch);
    SetPointerChar(p, ch);
  }
}

void Click(CfgProgram& p, int row, int col) {
  int f = FindZone(MouseBoxes(), row, col);
  if (f == 0) return;
  Focus(p, f);
  switch (f) {
    case kFieldOn:
    case kFieldLeft: SwitchClick(p, f, row, col); break;
    case kFieldPointer:
      if (row == kPointerRow) PointerClick(p, col);
      break;
    case kFieldTrack:
      TestTrack(p);
      // After the track test the focus goes back to the ticks field.
      Focus(p, kFieldTicks);
      break;
    default: NumberClick(p, f, row, col); break;
  }
}

// Compares options 1 to kMouseOptionCount with the copy taken on entry; slot 0 is not an option.
bool Changed(CfgProgram& p, const std::array<int16_t, kMouseOptionCount + 1>& copy) {
  for (int i = 1; i <= kMouseOptionCount; ++i)
    if (Option(p, i) != copy[size_t(i)]) return true;
  return false;
}

// The copy goes back into the record, the screen, the mouse and the pointer, so everything behaves
// as before the editor opened.
void Restore(CfgProgram& p, const std::array<int16_t, kMouseOptionCount + 1>& copy) {
  for (int i = 1; i <= kMouseOptionCount; ++i) Option(p, i) = copy[size_t(i)];
  DrawAll(p);
  ApplyMouseOptions(p, false);
  SetPointerChar(p, Option(p, kConfigPointerChar));
}

}  // namespace

void MouseEditor(CfgProgram& p) {
  MonochromeScreen(p);
  // Taken before any change; Changed and Restore both work from it.
  const auto copy = p.cfg.MouseOptions;
  MoveFocusFrame(p, nullptr, Box(p.mouseFocus));
  DrawAll(p);
  p.con.ShowPointer();
  for (;;) {
    int k = ReadKey(p.con, p.rd);
    // A click on the bottom line counts as Enter on its first zone and Esc on its second.
    if (k == kMousePrimary && p.rd.row == 25) {
      int z = FindZone(MouseBottomLine(), p.rd.row, p.rd.col);
      if (z == 1) k = key::kEnter;
      if (z == 2) k = key::kEsc;
    }
    // Alt+R resets the four numbers (8 ticks, 50 for the threshold and both speeds) and applies
    // them at once; the switches and the pointer stay.
    if (k == key::AltLetter('R')) {
      Option(p, kDoubleClickTicks) = 8;
      Option(p, kDoubleSpeedThreshold) = 50;
      Option(p, kHorizontalSpeed) = 50;
      Option(p, kVerticalSpeed) = 50;
      ApplyNumbers(p);
      DrawNumbers(p);
    } else if (k == key::kEnter) {
      break;
    } else if (k == key::kEsc || k == kMouseSecondary) {
      AskToKeepChanges(p, "Mouse parameters have changed.  Save them (Y/N)?", Changed(p, copy),
                       nullptr, [&] { Restore(p, copy); });
      break;
    } else if (k == kMousePrimary) {
      Click(p, p.rd.row, p.rd.col);
    }
  }
  // The pointer is let free over the whole 80 by 25 screen again for the menu.
  p.con.MouseRange(1, 1, 25, 80);
}

}  // namespace ql3
