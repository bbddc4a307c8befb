// What the editors share: the focus frame, the monochrome screen, the
// mouse options applied to the mouse and the question on leaving.
#include "bottomline.h"
#include "ql3cfg.h"

namespace ql3 {

int FrameDim(const CfgProgram& p) { return p.bw ? 7 : 8; }

void MonochromeScreen(CfgProgram& p) {
  if (p.bw) p.con.SwapAttr(1, 1, 25, 80, 8, 7);
}

namespace {

bool IsLine(int ch) { return ch >= 179 && ch <= 218; }

// Recolours the box and gives its edges single (1) or double (2) lines; a
// caption the picture wrote into an edge stays.
void Reframe(Console& con, const Zone& z, int style, int attr) {
  con.PaintBox(z.top, z.left, z.bottom, z.right, attr);
  const bool dbl = style == 2;
  auto put = [&](int r, int c, int ch) {
    if (IsLine(con.ReadChar(r, c))) con.WriteChar(r, c, ch, attr);
  };
  for (int c = z.left + 1; c < z.right; ++c) {
    put(z.top, c, dbl ? 205 : 196);
    put(z.bottom, c, dbl ? 205 : 196);
  }
  for (int r = z.top + 1; r < z.bottom; ++r) {
    put(r, z.left, dbl ? 186 : 179);
    put(r, z.right, dbl ? 186 : 179);
  }
  put(z.top, z.left, dbl ? 201 : 218);
  put(z.top, z.right, dbl ? 187 : 191);
  put(z.bottom, z.left, dbl ? 200 : 192);
  put(z.bottom, z.right, dbl ? 188 : 217);
}

}  // namespace

void MoveFocusFrame(CfgProgram& p, const Zone* from, const Zone& to) {
  if (from != nullptr) Reframe(p.con, *from, 1, FrameDim(p));
  Reframe(p.con, to, 2, 15);
}

void SetPointerChar(CfgProgram& p, int ch) {
  if (ch == 0) {
    // The driver's own pointer comes back with a reset, which also forgets
    // everything else: put the options and the pointer's place back.
    int buttons = 0, row = 1, col = 1;
    p.con.MouseState(buttons, row, col);
    bool shown = p.con.PointerShown();
    p.con.ResetMouse();
    ApplyMouseOptions(p, false);
    p.con.MovePointer(row, col);
    if (shown) p.con.ShowPointer();
    return;
  }
  // The character in white over the background of the cell beneath.
  p.con.SetTextPointer(0xF000, uint16_t(0x0F00 | (ch & 0xFF)));
}

void AskToKeepChanges(CfgProgram& p, const char* question, bool changed,
                      const std::function<void()>& keep, const std::function<void()>& putBack) {
  if (!changed) return;
  if (AskYesNo(p.con, question, p.ui.bottom) == 'Y') {
    if (keep) keep();
    return;
  }
  putBack();
}

void ApplyMouseOptions(CfgProgram& p, bool pointer) {
  const auto& m = p.cfg.MouseOptions;
  p.con.SetLeftHanded(m[kLeftHanded] != 0);
  p.con.SetDoubleClickTicks(m[kDoubleClickTicks]);
  p.con.MouseSpeed(m[kHorizontalSpeed], m[kVerticalSpeed], m[kDoubleSpeedThreshold]);
  if (pointer && m[kConfigPointerChar] != 0) SetPointerChar(p, m[kConfigPointerChar]);
}

}  // namespace ql3
