// The display around the run: screen rows, palette, blinking and mouse set
// up at start-up and given back at the end.
#include "maint.h"

namespace ql3 {

namespace {

constexpr int kDefaultEga[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

void ChooseRows(Maint& m) {
  m.rowsAtStart = m.con.Rows();
  m.cols = m.con.Cols();
  if (m.egaClass)
    m.rowChoices = {25, 43};
  else if (m.vgaClass)
    m.rowChoices = {25, 28, 43, 50};
  else
    m.rowChoices.clear();
  m.sizeSwitchOff = m.cols != 80 || m.rowChoices.empty();
  if (!m.sizeSwitchOff) {
    int want = m.cfg.SelectorRows;
    if (std::find(m.rowChoices.begin(), m.rowChoices.end(), want) == m.rowChoices.end()) want = 25;
    m.con.SetRows(want);
  }
  m.rows = m.con.Rows();
}

}  // namespace

void SetUpDisplay(Maint& m) {
  ChooseRows(m);
  if (m.vgaClass) {
    m.savedPalette = m.con.ReadPalette();
    for (int e = 0; e < 16; ++e) {
      auto& d = m.savedDac[size_t(e)];
      m.con.GetDac(m.savedPalette[size_t(e)], d[0], d[1], d[2]);
    }
  }
  if (m.options.hib || m.con.ColourScreen()) {
    m.con.SetBlinking(false);
    m.blinkingOff = true;
  }
}

void SetUpMouse(Maint& m) {
  m.mousePresent = m.con.MousePresent();
  if (!m.mousePresent) return;
  m.con.SaveMouse(m.savedMouse);
  m.con.ResetMouse();
  m.con.SetLeftHanded(m.cfg.MouseOptions[kLeftHanded] != 0);
  m.con.SetDoubleClickTicks(m.cfg.MouseOptions[kDoubleClickTicks]);
  m.con.MouseSpeed(m.cfg.MouseOptions[kHorizontalSpeed], m.cfg.MouseOptions[kVerticalSpeed],
                   m.cfg.MouseOptions[kDoubleSpeedThreshold]);
  m.con.MouseRange(1, 1, m.rows, m.cols);
  m.con.MovePointer(1, m.cols);
}

void RestoreDisplay(Maint& m) {
  if (!m.sizeSwitchOff && m.con.Rows() != m.rowsAtStart) m.con.SetRows(m.rowsAtStart);
  m.con.ClearScreen();
  m.con.ShowCursor();
  if (m.mousePresent) m.con.RestoreMouse(m.savedMouse);
  if (m.egaClass) {
    for (int e = 0; e < 16; ++e) m.con.SetPaletteRegister(e, kDefaultEga[e]);
  } else if (m.vgaClass) {
    for (int e = 0; e < 17; ++e) m.con.SetPaletteRegister(e, m.savedPalette[size_t(e)]);
    for (int e = 0; e < 16; ++e) {
      const auto& d = m.savedDac[size_t(e)];
      m.con.SetDac(m.savedPalette[size_t(e)], d[0], d[1], d[2]);
    }
  }
  if (m.blinkingOff) m.con.SetBlinking(true);
}

}  // namespace ql3
