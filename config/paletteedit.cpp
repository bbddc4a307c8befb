// The palette editor: what each of the 16 screen colours looks like, as
// EGA palette levels 0-3 or VGA colour levels 0-63, stepped per component
// or all together as intensity.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "crayola.h"
#include "ql3cfg.h"
#include "zones.h"

namespace ql3 {

namespace {

constexpr int kRedCtl = 1, kIntensity = 4;
// EGA palette bits of levels 1, 2 and 3 of red, green and blue.
constexpr int kLevelBits[4][4] = {{0, 0, 0, 0}, {0, 32, 4, 36}, {0, 16, 2, 18}, {0, 8, 1, 9}};

struct PaletteEdit {
  PaletteEdit(CfgProgram& prog, SetWork& work) : p(prog), w(work) {}
  CfgProgram& p;
  SetWork& w;
  int e = 0;  // screen colour
  int control = kRedCtl;
  std::array<int, 4> level{};  // [1..3]
  std::vector<uint8_t> grid;   // the picture's grid, brackets drawn over it
};

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

void DrawLevels(PaletteEdit& s) {
  for (int c = 1; c <= 3; ++c)
    s.p.con.WriteText(21, 2 + 8 * c, TwoDigits(s.level[size_t(c)]), c == s.control ? 15 : 7);
}

void Message(PaletteEdit& s, const char* text) {
  s.p.con.WriteText(23, 32, text, 15);
}

void LoadLevels(PaletteEdit& s) {
  const size_t n = size_t(s.w.set), e = size_t(s.e);
  if (s.p.display.vgaClass) {
    for (int c = 1; c <= 3; ++c) s.level[size_t(c)] = s.p.cfg.DacPalette[n][e][size_t(c)] & 63;
  } else {
    int v = s.p.cfg.EgaPalette[n][e];
    for (int c = 1; c <= 3; ++c) {
      int both = kLevelBits[c][3];
      s.level[size_t(c)] = (v & both) == both       ? 3
                           : (v & kLevelBits[c][2]) ? 2
                           : (v & kLevelBits[c][1]) ? 1
                                                    : 0;
    }
  }
  Console& con = s.p.con;
  con.RestoreBox(6, 7, 17, 40, s.grid);
  Zone z = PaletteSwatch(s.e);
  for (int r = z.top; r <= z.bottom; ++r) {
    con.WriteChar(r, z.left - 1, 179, 15);
    con.WriteChar(r, z.right + 1, 179, 15);
  }
  for (int c = 1; c <= 3; ++c) con.WriteText(23, 8 * c, "Init=" + TwoDigits(s.level[size_t(c)]), 7);
  DrawLevels(s);
}

void SelectColour(PaletteEdit& s, int e) {
  s.e = e;
  LoadLevels(s);
}

// The levels into the set and the hardware.
void Store(PaletteEdit& s) {
  const size_t n = size_t(s.w.set), e = size_t(s.e);
  ConfigRecord& cfg = s.p.cfg;
  if (s.p.display.vgaClass) {
    auto& d = cfg.DacPalette[n][e];
    for (int c = 1; c <= 3; ++c) d[size_t(c)] = int16_t(s.level[size_t(c)]);
    s.p.con.SetDac(cfg.EgaPalette[n][e] & 63, d[kRed], d[kGreen], d[kBlue]);
  } else {
    int v = 0;
    for (int c = 1; c <= 3; ++c) v |= kLevelBits[c][s.level[size_t(c)]];
    cfg.EgaPalette[n][e] = int16_t(v);
    s.p.con.SetPaletteRegister(s.e, v);
  }
  DrawLevels(s);
}

// Intensity moves every lit component (every one with Shift) together; a
// step that would take any of them out of its range is refused.
void StepIntensity(PaletteEdit& s, int d, bool shift) {
  const int max = s.p.maxLevel;
  for (int c = 1; c <= 3; ++c) {
    int l = s.level[size_t(c)];
    if (d < 0 && (l == 1 || (shift && l == 0))) return Message(s, "Minimum");
    if (d > 0 && l >= max) return Message(s, "Maximum");
  }
  Message(s, "       ");
  for (int c = 1; c <= 3; ++c)
    if (shift || s.level[size_t(c)] != 0) s.level[size_t(c)] += d;
}

void StepControl(PaletteEdit& s, int d, bool shift) {
  if (s.control == kIntensity) {
    StepIntensity(s, d, shift);
  } else {
    int& l = s.level[size_t(s.control)];
    l += d;
    if (l > s.p.maxLevel) l = 0;
    if (l < 0) l = s.p.maxLevel;
  }
  Store(s);
}

void SetControl(PaletteEdit& s, int c) {
  s.control = c > kIntensity ? kRedCtl : c < kRedCtl ? kIntensity : c;
  DrawLevels(s);
}

// A click on a control's step button steps it, again and again while the
// button is held.
void HeldStep(PaletteEdit& s, int d) {
  Console& con = s.p.con;
  ShiftState m = con.Shift();
  int& delay = s.p.crayola.repeatMs;
  if (m.ctrl) delay /= 2;
  if (m.alt) delay *= 2;
  delay = delay < 4 ? 4 : delay > 1024 ? 1024 : delay;
  StepControl(s, d, m.shift);
  // The press was given up by the loop that read it; its hold is still ours.
  auto held = [&con] {
    int buttons = 0, row = 0, col = 0;
    con.HeldState(buttons, row, col);
    return (buttons & 1) != 0;
  };
  // Steps come every `delay` milliseconds on the clock, however long each
  // one takes to draw; the button is looked at once a step, after the
  // wait, so no look waits for a timer tick.
  const uint64_t every = uint64_t(delay) * 1000;
  uint64_t next = con.ClockMicros();
  con.WaitUntil(next);  // the step is shown before the button is looked at
  if (!held()) return;
  for (;;) {
    next += every;
    con.WaitUntil(next);
    if (!held()) break;
    StepControl(s, d, con.Shift().shift);
    uint64_t now = con.ClockMicros();
    if (now > next + every) next = now - every;  // no burst of steps after a stall
  }
}

// A primary click; the key it stands for (0 when handled here).
int Click(PaletteEdit& s, int row, int col) {
  if (row == 25) {
    static const int kKeys[] = {0,         key::kLeft, key::kUp, key::kDown,  key::kRight,
                                key::kTab, '+',        '-',      key::kEnter, key::kEsc};
    return kKeys[FindZone(PaletteBottomLine(), row, col)];
  }
  for (int e = 0; e < 16; ++e)
    if (FindZone({PaletteSwatch(e)}, row, col) != 0) {
      SelectColour(s, e);
      return 0;
    }
  int c = FindZone(PaletteControls(), row, col);
  if (c == 0) return 0;
  SetControl(s, c);
  if (col == 6 + 8 * c && (row == 19 || row == 21)) HeldStep(s, row == 19 ? 1 : -1);
  return 0;
}

int Move(int e, int k) {
  switch (k) {
    case key::kLeft:
      return (e + 15) % 16;
    case key::kRight:
      return (e + 1) % 16;
    case key::kUp:
      return e >= 4 ? e - 4 : e;
    case key::kDown:
      return e <= 11 ? e + 4 : e;
    case key::kHome:
      return e / 4 * 4;
    case key::kEnd:
      return e / 4 * 4 + 3;
    case key::kPgUp:
      return e % 4;
    case key::kPgDn:
      return 12 + e % 4;
    default:
      return -1;
  }
}

}  // namespace

void PaletteEditor(CfgProgram& p, SetWork& w) {
  Console& con = p.con;
  std::vector<uint8_t> saved, preview;
  con.SaveScreen(saved);
  con.SaveBox(5, 45, 24, 78, preview);
  PaletteEdit s(p, w);
  p.slots.Show(con, kSlotPalette);
  MonochromeScreen(p);
  con.SaveBox(6, 7, 17, 40, s.grid);
  con.RestoreBox(5, 45, 24, 78, preview);
  const auto& c = p.cfg.Colors[size_t(w.set)][size_t(w.item)];
  s.e = w.focus == 2 ? (c & 15) : w.focus == 3 ? ((c >> 4) & 15) : 0;
  LoadLevels(s);
  for (;;) {
    int k = ReadKey(con, p.rd);
    if (k == kMousePrimary) k = Click(s, p.rd.row, p.rd.col);
    if (k == key::kEnter) break;
    if (k == key::kEsc || k == kMouseSecondary) {
      RestoreSnapshotPalette(p, w.set, w.snap);
      break;
    }
    int to = Move(s.e, k);
    if (to >= 0 && to != s.e) SelectColour(s, to);
    switch (k) {
      case key::kTab:
      case ' ':
        SetControl(s, s.control + 1);
        break;
      case key::kShiftTab:
        SetControl(s, s.control - 1);
        break;
      case 'R':
        SetControl(s, 1);
        break;
      case 'G':
        SetControl(s, 2);
        break;
      case 'B':
        SetControl(s, 3);
        break;
      case 'I':
        SetControl(s, 4);
        break;
      case '+':
        StepControl(s, 1, con.Shift().shift);
        break;
      case '-':
        StepControl(s, -1, con.Shift().shift);
        break;
      default:
        break;
    }
  }
  con.RestoreScreen(saved);
  if (p.display.mousePresent) con.ShowPointer();
}

}  // namespace ql3
