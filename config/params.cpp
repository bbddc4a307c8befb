// The program parameters editor: twelve switches in a grid of boxes and
// the tag directory in a text field.
#include <string>

#include "field_edit.h"
#include "ql3cfg.h"
#include "strutil.h"
#include "switchwidget.h"
#include "sysfile.h"
#include "textcode.h"
#include "zones.h"

namespace ql3 {

namespace {

constexpr int kDirField = 13;
constexpr int kFieldRow = 23, kFieldCol = 23;
const char kNotFound[] = "**************** Directory not found ****************";

struct ParamsEdit {
  explicit ParamsEdit(CfgProgram& prog) : p(prog) {}
  CfgProgram& p;
  std::array<int16_t, kParamCount + 1> copy{};
  std::string dir;  // the working directory, 53 characters
  int focus = 1;
  int cursorCol = kFieldCol;
};

const Zone& Box(int f) { return ParamBoxes()[size_t(f - 1)]; }
const Zone& SwitchZone(int f) { return ParamSwitches()[size_t(f - 1)]; }

void DrawParamSwitch(ParamsEdit& e, int f, bool animate, bool movePointer) {
  const UiColours& ui = e.p.ui;
  int on = ui.switchOn, off = ui.switchOff;
  if (f != e.focus) on -= 8, off -= 8;
  DrawSwitch(e.p.con, e.p.cfg.ProgramParams[size_t(f)], SwitchZone(f), on, off, animate, movePointer);
}

void DrawField(ParamsEdit& e) { e.p.con.WriteText(kFieldRow, kFieldCol, e.dir, e.p.ui.field); }

// Moves the focus to field `to`: frames, switch colours and, when a key
// moved it, the pointer into the new box.
void Focus(ParamsEdit& e, int to, bool byKey) {
  if (to == e.focus) return;
  int from = e.focus;
  e.focus = to;
  MoveFocusFrame(e.p, &Box(from), Box(to));
  if (from <= kParamCount) DrawParamSwitch(e, from, false, false);
  if (to <= kParamCount) DrawParamSwitch(e, to, false, false);
  DrawField(e);
  if (byKey) e.p.con.MovePointer(Box(to).top + 1, Box(to).right - 1);
}

void SetParam(ParamsEdit& e, int f, int value, bool movePointer) {
  auto& v = e.p.cfg.ProgramParams[size_t(f)];
  bool changed = v != value;
  v = int16_t(value);
  DrawParamSwitch(e, f, changed, movePointer);
}

// Trailing blanks go, then trailing separators one at a time; a lone "/"
// stays, as the root.
std::string CleanDirectory(std::string d) {
  d = TrimRight(d);
  while (!d.empty() && (d.back() == '\\' || (d.back() == '/' && d.size() > 1))) {
    d.pop_back();
    d = TrimRight(d);
  }
  return d;
}

int Move(int focus, int k);

// Whether a key the line editor returned takes the focus out of the field:
// typing on at its end or Backspace at its start does not.
bool LeavesField(int k) {
  return k == key::kEnter || k == key::kEsc || k == kMousePrimary || k == kMouseSecondary ||
         Move(kDirField, k) != kDirField;
}

// Edits the tag directory until the line editor leaves it for a directory
// that exists; returns the key that left it (clicks with their cell in rd).
// The directory is looked for once, when the field is left.
int EditDirectory(ParamsEdit& e) {
  Console& con = e.p.con;
  for (;;) {
    con.MovePointer(kFieldRow, 75);
    int length = 0, row = kFieldRow, col = kFieldCol;
    const FieldLook look{kFieldRow, kFieldCol, e.p.ui.accent, e.p.ui.field, 0};
    int exitCode = EditWithWordMotion(con, e.dir, length, look, e.cursorCol, row, col);
    if (!LeavesField(exitCode)) continue;
    std::string clean = CleanDirectory(e.dir);
    // Only a directory will do: the selector finds no tag file in a file.
    if (!clean.empty() && IsDirectory(NameOnDisk(clean))) {
      e.dir = PadTo(clean, kTagDirectoryWidth);
      DrawField(e);
      e.p.rd.row = row;
      e.p.rd.col = col;
      return exitCode;
    }
    con.WriteText(kFieldRow, kFieldCol, kNotFound, 79);
    con.PauseUnlessInput(18);
    DrawField(e);
  }
}

bool Changed(ParamsEdit& e) {
  for (int i = 1; i <= kParamCount; ++i)
    if (e.p.cfg.ProgramParams[size_t(i)] != e.copy[size_t(i)]) return true;
  return TrimRight(e.p.cfg.TagDirectory) != TrimRight(e.dir);
}

void Keep(ParamsEdit& e) { e.p.cfg.TagDirectory = Trim(e.dir); }

// The switches and the field as they were.
void PutBack(ParamsEdit& e) {
  for (int f = 1; f <= kParamCount; ++f) SetParam(e, f, e.copy[size_t(f)], false);
  e.dir = PadTo(e.p.cfg.TagDirectory, kTagDirectoryWidth);
  DrawField(e);
}

void LeaveWithQuestion(ParamsEdit& e) {
  AskToKeepChanges(e.p, "Program parameters have changed.  Save them (Y/N)?", Changed(e),
                   [&e] { Keep(e); }, [&e] { PutBack(e); });
}

// A primary click on the screen; the key it stands for (0 when none).
int Click(ParamsEdit& e, int row, int col) {
  if (row == 25) {
    static const int kKeys[] = {0, key::kTab, ' ', key::kEnter, key::kEsc};
    return kKeys[FindZone(ParamBottomLine(), row, col)];
  }
  int f = FindZone(ParamBoxes(), row, col);
  if (f == 0) return 0;
  Focus(e, f, false);
  if (f == kDirField) {
    if (col >= kFieldCol && col < kFieldCol + kTagDirectoryWidth && row == kFieldRow) e.cursorCol = col;
    return 0;
  }
  const Zone& b = Box(f);
  if (FindZone({SwitchZone(f)}, row, col) != 0)
    SetParam(e, f, e.p.cfg.ProgramParams[size_t(f)] == 0 ? 1 : 0, true);
  else if (row == OnRow(b) && col >= b.left + 12 && col <= b.left + 13)
    SetParam(e, f, 1, false);
  else if (row == OffRow(b) && col >= b.left + 12 && col <= b.left + 14)
    SetParam(e, f, 0, false);
  return 0;
}

int Move(int focus, int k) {
  switch (k) {
    case key::kHome: return focus <= kParamCount ? (focus - 1) / 4 * 4 + 1 : focus;
    case key::kEnd: return focus <= kParamCount ? (focus - 1) / 4 * 4 + 4 : focus;
    case key::kUp: return focus == kDirField ? 9 : (focus <= 4 ? kDirField : focus - 4);
    case key::kDown: return focus == kDirField ? 1 : (focus >= 9 ? kDirField : focus + 4);
    case key::kTab:
    case key::kRight: return focus + 1;
    case key::kShiftTab:
    case key::kLeft: return focus - 1;
    default: return focus;
  }
}

}  // namespace

void ParamsEditor(CfgProgram& p) {
  ParamsEdit e(p);
  MonochromeScreen(p);
  e.copy = p.cfg.ProgramParams;
  e.focus = p.paramsFocus;
  for (int f = 1; f <= kParamCount; ++f) {
    const UiColours& ui = p.ui;
    DrawSwitch(p.con, p.cfg.ProgramParams[size_t(f)], SwitchZone(f), ui.switchOn - 8,
               ui.switchOff - 8, false, false);
  }
  e.dir = PadTo(p.cfg.TagDirectory, kTagDirectoryWidth);
  MoveFocusFrame(p, nullptr, Box(e.focus));
  if (e.focus <= kParamCount) DrawParamSwitch(e, e.focus, false, false);
  DrawField(e);
  for (;;) {
    int k = e.focus == kDirField ? EditDirectory(e) : ReadKey(p.con, p.rd);
    if (k == kMousePrimary) k = Click(e, p.rd.row, p.rd.col);
    if (k == key::kEnter) {
      Keep(e);
      break;
    }
    if (k == key::kEsc || k == kMouseSecondary) {
      LeaveWithQuestion(e);
      break;
    }
    if (k == ' ' && e.focus <= kParamCount)
      SetParam(e, e.focus, p.cfg.ProgramParams[size_t(e.focus)] == 0 ? 1 : 0, false);
    int to = Move(e.focus, k);
    if (to > kDirField) to = 1;
    if (to < 1) to = kDirField;
    Focus(e, to, true);
  }
  p.paramsFocus = e.focus;
}

}  // namespace ql3
