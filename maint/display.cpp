// The display around the run: screen rows, palette, blinking and mouse set
// up at start-up and given back at the end.
#include "maint.h"

namespace ql3 {

void SetUpDisplay(Maint& m) {
  BuildRowChoices(m.con, m.display);
  if (!m.display.sizeToggleDisabled) {
    // A saved size the terminal cannot hold gives way to one it can, for
    // this run only.
    m.con.SetRows(StartRows(m.display, m.cfg.SelectorRows));
    m.con.SetSizeKey('Z');
  }
  m.rows = m.con.Rows();
  m.cols = m.con.Cols();
  SaveColourRegisters(m.con, m.display);
  // No field is edited until E, I, F or a prompt: no text cursor till then.
  m.con.HideCursor();
  if (m.options.hib || m.con.ColourScreen()) {
    m.con.SetBlinking(false);
    m.blinkingOff = true;
  }
}

void SetUpMouse(Maint& m) { SetUpMouse(m.con, m.display, m.cfg, m.rows, m.cols); }

void RestoreDisplay(Maint& m) { RestoreDisplay(m.con, m.display, m.blinkingOff); }

}  // namespace ql3
