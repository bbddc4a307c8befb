// The display a program runs on: class, row choices, saved palette and mouse.
#include "display_setup.h"

#include <algorithm>

namespace ql3 {

void DetectDisplay(Console& con, DisplayState& d, bool egaOption, bool vgaOption) {
  d.adapter = con.Adapter();
  d.egaClass = IsEgaClass(d.adapter) || egaOption;
  d.vgaClass = IsVgaClass(d.adapter) || vgaOption;
}

// A width other than 80 columns disables the size toggle. Adapters of neither class get no
// choices, and their toggle is always disabled.
void BuildRowChoices(Console& con, DisplayState& d) {
  d.rowsAtStart = con.Rows();
  d.colsAtStart = con.Cols();
  d.hostRows = con.HostRows();
  d.sizeToggleDisabled = d.colsAtStart != 80;
  if (d.egaClass) {
    d.rowChoices = {25, 43};
  } else if (d.vgaClass) {
    d.rowChoices = {25, 28, 43, 50};
  } else {
    d.rowChoices.clear();
    d.sizeToggleDisabled = true;
  }
  RefreshRowChoices(con, d);
}

// Rows that are not adapter counts are removed first. This drops a host row count added by an
// earlier call, so the list holds at most one such count. For example, VGA choices on a 30-row
// host become {25,28,30,43,50}; a later 35-row host replaces 30 with 35.
void RefreshRowChoices(Console& con, DisplayState& d) {
  if (d.rowChoices.empty()) return;
  d.hostRows = con.HostRows();
  std::erase_if(d.rowChoices, [&](int r) { return !AdapterRows(d, r); });
  if (d.hostRows >= kMinHostRows && !AdapterRows(d, d.hostRows)) {
    auto at = std::lower_bound(d.rowChoices.begin(), d.rowChoices.end(), d.hostRows);
    d.rowChoices.insert(at, d.hostRows);
  }
}

bool AdapterRows(const DisplayState& d, int rows) {
  if (d.vgaClass) return rows == 25 || rows == 28 || rows == 43 || rows == 50;
  if (d.egaClass) return rows == 25 || rows == 43;
  return rows == 25;
}

// The wanted count is used when the host has room for it (a hostRows of 0 sets no limit) and it is
// offered. Otherwise the largest choice that fits is used, then the host's own count when it is
// 24, and finally 25. For example, with {25,28,43,50} on a 30-row host, a wanted 43 gives 28.
int StartRows(const DisplayState& d, int wanted) {
  bool fits = d.hostRows == 0 || wanted <= d.hostRows;
  if (fits && OfferedRows(d, wanted) == wanted) return wanted;
  int best = 0;
  for (int r : d.rowChoices)
    if (d.hostRows == 0 || r <= d.hostRows) best = std::max(best, r);
  if (best != 0) return best;
  if (d.hostRows >= kMinHostRows && d.hostRows < 25) return d.hostRows;
  return 25;
}

int OfferedRows(const DisplayState& d, int wanted) {
  bool offered = std::find(d.rowChoices.begin(), d.rowChoices.end(), wanted) != d.rowChoices.end();
  return offered ? wanted : 25;
}

// Cycles through the choices in order. The last count, or one not in the list, wraps to the first.
// The list must not be empty, because front() is read.
int NextRowCount(const std::vector<int>& choices, int rows) {
  auto it = std::find(choices.begin(), choices.end(), rows);
  if (it == choices.end() || ++it == choices.end()) return choices.front();
  return *it;
}

// Saves every palette register, then the DAC colour of each of the first 16 registers' targets.
// RestoreMouseAndPalette writes these back.
void SaveColourRegisters(Console& con, DisplayState& d) {
  if (!d.vgaClass) return;
  d.savedPalette = con.ReadPalette();
  for (int e = 0; e < 16; ++e) {
    auto& dac = d.savedDac[size_t(e)];
    con.GetDac(d.savedPalette[size_t(e)], dac[0], dac[1], dac[2]);
  }
}

// The driver state is saved before the reset so it can be restored on exit. The config speeds and
// handedness are applied after the reset, and the pointer starts at the top-right cell.
void SetUpMouse(Console& con, DisplayState& d, const ConfigRecord& cfg, int rows, int cols) {
  d.mousePresent = con.MousePresent();
  if (!d.mousePresent) return;
  con.SaveMouse(d.savedMouse);
  con.ResetMouse();
  con.SetLeftHanded(cfg.MouseOptions[kLeftHanded] != 0);
  con.MouseSpeed(cfg.MouseOptions[kHorizontalSpeed], cfg.MouseOptions[kVerticalSpeed],
                 cfg.MouseOptions[kDoubleSpeedThreshold]);
  con.SetDoubleClickTicks(cfg.MouseOptions[kDoubleClickTicks]);
  con.MouseRange(1, 1, rows, cols);
  con.MovePointer(1, cols);
}

// The EGA class is checked first. An EGA display gets the default registers without the border,
// while a VGA display gets all 17 saved registers and its saved DAC colours.
void RestoreMouseAndPalette(Console& con, const DisplayState& d) {
  if (d.mousePresent) con.RestoreMouse(d.savedMouse);
  if (d.egaClass) {
    for (int e = 0; e < 16; ++e) con.SetPaletteRegister(e, kDefaultEgaPalette[size_t(e)]);
  } else if (d.vgaClass) {
    for (int e = 0; e < 17; ++e) con.SetPaletteRegister(e, d.savedPalette[size_t(e)]);
    for (int e = 0; e < 16; ++e) {
      const auto& dac = d.savedDac[size_t(e)];
      con.SetDac(d.savedPalette[size_t(e)], dac[0], dac[1], dac[2]);
    }
  }
}

// The row count changes only when the toggle was allowed and the count differs from the one at
// start. Blinking is turned back on only when the program had switched it off.
void RestoreDisplay(Console& con, const DisplayState& d, bool blinkingOff) {
  if (!d.sizeToggleDisabled && con.Rows() != d.rowsAtStart) con.SetRows(d.rowsAtStart);
  con.ClearScreen();
  con.ShowCursor();
  RestoreMouseAndPalette(con, d);
  if (blinkingOff) con.SetBlinking(true);
}

}  // namespace ql3
