// The maintenance screen: banner, menu buttons, the list window with its
// title line, frame, scroll bar and shadow, and the colour set behind it.
#include <algorithm>

#include "maint.h"
#include "menu.h"
#include "strutil.h"

namespace ql3 {

namespace {

constexpr int kLeft = 25, kRight = 78, kBarCol = 78;

// A hot colour of the list: its background with white, or yellow when the
// text is white already.
int HotOf(int attr) { return (attr & 0xF0) | ((attr & 0x0F) == 15 ? 14 : 15); }

bool Framed(const Maint& m) { return m.style[kFrameStyle] > 0; }

void SetPointerShape(Maint& m) {
  int ch = m.style[kPointerChar];
  if (ch > 0)
    m.con.SetTextPointer(0x0000, uint16_t((m.colour[kPointerColor] & 0xFF) << 8 | (ch & 0xFF)));
  else
    m.con.SetTextPointer(0x77FF, 0x7700);
}

void DrawButtons(Maint& m) {
  int panel = (m.colour[kWindowColor] >> 4) & 15;
  for (int slot = 1; slot <= 22; ++slot) {
    int row = SlotRowFor(slot, m.rowStep);
    if (row == 0) continue;
    MenuButton(m.con, row, SlotColumn(slot), kSlotWidth, kMaintMenu[size_t(slot - 1)].label, panel,
               m.colour[kMenuColor], m.colour[kMenuHotColor], false);
  }
}

void DrawScrollBar(Maint& m) {
  int v = m.Visible();
  m.con.WriteChar(4, kBarCol, m.style[kUpArrowChar], m.colour[kArrowColor]);
  m.con.WriteChar(v + 3, kBarCol, m.style[kDownArrowChar], m.colour[kArrowColor]);
  UpdateThumb(m, true);
}

void DrawShadow(Maint& m, int v) {
  int wc = m.colour[kWindowColor];
  int last = Framed(m) ? v + 4 : v + 3;
  for (int r = 4; r <= last; ++r) m.con.WriteChar(r, 79, 219, wc);
  m.con.WriteText(last + 1, 27, std::string(53, char(223)), wc);
}

}  // namespace

int Maint::Count() const {
  return mode == MaintMode::kPicker ? int(entries.size()) : win[size_t(active)].count;
}

int Maint::MaxRows() const { return style[kFrameStyle] > 0 ? rows - 6 : rows - 5; }

int Maint::Visible() const { return std::max(0, std::min(MaxRows(), Count())); }

void LoadColourSet(Maint& m) {
  m.set = ClampSet(m.set);
  for (int i = 1; i <= kColourItemCount; ++i)
    m.colour[size_t(i)] = m.cfg.Colors[size_t(m.set)][size_t(i)];
  for (int i = 1; i <= kStyleCount; ++i) m.style[size_t(i)] = m.cfg.Styles[size_t(m.set)][size_t(i)];
  if (m.egaClass || m.vgaClass) {
    const auto& ega = m.cfg.EgaPalette[size_t(m.set)];
    for (int e = 0; e < 16; ++e) m.con.SetPaletteRegister(e, ega[size_t(e)] & 63);
  }
  if (m.vgaClass) {
    const auto& ega = m.cfg.EgaPalette[size_t(m.set)];
    const auto& dac = m.cfg.DacPalette[size_t(m.set)];
    for (int e = 0; e < 16; ++e)
      m.con.SetDac(ega[size_t(e)] & 63, dac[size_t(e)][kRed], dac[size_t(e)][kGreen],
                   dac[size_t(e)][kBlue]);
  }
  m.rows = m.con.Rows();
  m.con.FillBox(1, 1, m.rows, 80, m.colour[kWindowColor]);
  m.listHot = HotOf(m.colour[kTagColor]);
  m.barHot = HotOf(m.colour[kBarColor]);
  m.rowStep = RowStep(m.rows);
  DrawScreen(m);
}

void DrawTitleLine(Maint& m) {
  std::string text = m.mode == MaintMode::kPicker
                         ? "Select new Tag File (TagFile #" + std::to_string(m.loadTarget) + ")"
                         : std::to_string(m.active) + "-" + m.Active().displayTitle;
  std::string line = " " + PadTo(text, 50) + " ";
  if (Framed(m)) {
    m.con.WriteText(3, kLeft + 1, line, m.colour[kLabelColor]);
  } else {
    m.con.FillBox(3, kLeft, 3, kLeft + 53, m.colour[kLabelColor]);
    m.con.WriteText(3, kLeft, line, m.colour[kLabelColor]);
  }
}

void UpdateThumb(Maint& m, bool force) {
  int n = m.Count();
  if (n < 4) return;
  int v = m.Visible();
  int p = std::clamp(m.view.current, 1, n) * 100 / n;
  if (p == m.lastPct && !force) return;
  m.lastPct = p;
  int t = (v - 3) * p / 100;
  if (t > 1) ++t;
  t = std::clamp(t, 0, v - 3);
  bool shown = m.con.PointerShown();
  if (shown) m.con.HidePointer();
  for (int r = 5; r <= v + 2; ++r) m.con.WriteChar(r, kBarCol, m.style[kTrackChar], m.colour[kTrackColor]);
  m.con.WriteChar(5 + t, kBarCol, m.style[kThumbChar], m.colour[kThumbColor]);
  if (shown) m.con.ShowPointer();
}

void PickList(Maint& m, int& countEvent, int& row, int& col) {
  m.view.visible = m.Visible();
  bool picker = m.mode == MaintMode::kPicker;
  std::string_view items = picker ? m.pickerItems : m.Active().records;
  row = 4;
  col = 26;
  LISTPICK(m.con, m.picker, kRecordWidth, items, m.view.current, m.view.top, countEvent,
           m.colour[kTagColor], m.colour[kBarColor], m.view.visible, row, col, picker ? '%' : 0,
           m.listHot, m.barHot, m.Param(kWrapLists));
}

void DrawList(Maint& m) {
  int ev = kPickDisplayOnly, row = 0, col = 0;
  PickList(m, ev, row, col);
}

void DrawScreen(Maint& m) {
  Console& con = m.con;
  m.rows = con.Rows();
  int v = m.Visible();
  bool framed = Framed(m);
  con.HidePointer();
  con.FillBox(2, kLeft, m.rows - 1, 80, m.colour[kWindowColor]);
  con.FillBox(3, kLeft, framed ? v + 4 : v + 3, kRight, m.colour[kTagColor]);
  con.FillBox(1, 1, 1, 80, m.colour[kMenuColor]);
  con.WriteText(1, (80 - int(sizeof(kMaintBanner) - 1)) / 2, kMaintBanner, m.colour[kMenuColor]);
  if (framed) con.DrawFrame(3, kLeft, v + 4, kRight, m.style[kFrameStyle], m.colour[kTagFrameColor]);
  DrawTitleLine(m);
  if (m.Count() > 3) DrawScrollBar(m);
  DrawShadow(m, v);
  SetPointerShape(m);
  if (m.mode == MaintMode::kPicker)
    con.FillBox(2, 1, m.rows - 1, 24, m.colour[kWindowColor]);
  else
    DrawButtons(m);
  DrawStatusLine(m);
  con.ShowPointer();
  m.redraw = true;
}

void NextScreenSize(Maint& m) {
  if (m.sizeSwitchOff) return;
  auto at = std::find(m.rowChoices.begin(), m.rowChoices.end(), m.con.Rows());
  int next = (at == m.rowChoices.end() || at + 1 == m.rowChoices.end()) ? m.rowChoices.front() : *(at + 1);
  m.con.SetRows(next);
  if (m.blinkingOff) m.con.SetBlinking(false);
  m.view.current = m.view.top = 1;
  LoadColourSet(m);
  m.con.MouseRange(1, 1, m.rows, 80);
}

}  // namespace ql3
