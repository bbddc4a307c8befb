// A set's snapshot taken and put back, and its palette in the hardware.
#include "colour_set.h"
#include "crayola.h"
#include "display_setup.h"
#include "ql3cfg.h"

namespace ql3 {

// `set` indexes the record's per-set arrays directly, and all four parts are copied into the
// snapshot.
SetSnapshot TakeSnapshot(const ConfigRecord& cfg, int set) {
  const size_t n = size_t(set);
  SetSnapshot s;
  s.colours = cfg.Colors[n];
  s.ega = cfg.EgaPalette[n];
  s.dac = cfg.DacPalette[n];
  s.styles = cfg.Styles[n];
  return s;
}

// Each palette part is put back only where the hardware has it: the EGA registers on EGA- or
// VGA-class displays, the DAC colours on VGA-class ones. The set's palette is then loaded so the
// screen shows it.
void RestoreSnapshotPalette(CfgProgram& p, int set, const SetSnapshot& s) {
  const size_t n = size_t(set);
  if (p.display.egaClass || p.display.vgaClass) p.cfg.EgaPalette[n] = s.ega;
  if (p.display.vgaClass) p.cfg.DacPalette[n] = s.dac;
  LoadSetPalette(p, set);
}

void RestoreSnapshot(CfgProgram& p, int set, const SetSnapshot& s) {
  const size_t n = size_t(set);
  // Colours and styles are restored whatever the display class.
  p.cfg.Colors[n] = s.colours;
  p.cfg.Styles[n] = s.styles;
  RestoreSnapshotPalette(p, set, s);
}

void LoadSetPalette(CfgProgram& p, int set) {
  if (!p.display.egaClass && !p.display.vgaClass) return;
  const auto& ega = p.cfg.EgaPalette[size_t(set)];
  // Each register takes only the low six bits of its entry (0-63).
  for (int e = 0; e < kPaletteEntries; ++e) p.con.SetPaletteRegister(e, ega[size_t(e)] & 63);
  LoadDacColours(p.con, p.cfg, p.display.Class(), set);
}

void RestoreStartPalette(CfgProgram& p) {
  DisplayState d = p.display;
  // A copy is changed, so p.display still records the mouse for the end of the program.
  d.mousePresent = false;  // the mouse stays as it is
  RestoreMouseAndPalette(p.con, d);
}

}  // namespace ql3
