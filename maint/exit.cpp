// The two ends of the maintenance program: Quit, and a fatal error.
#include "maint.h"

namespace ql3 {

void ExitMaintenance(Maint& m) {
  if (m.ended) return;
  for (int w = 1; w <= 2; ++w)
    if (m.win[size_t(w)].loaded) AskSave(m, w);
  // Only the colour set is written back, as one byte in place.
  if (m.setChanged) UpdateMaintSet(m.home.configPath, m.cs.set);
  RestoreDisplay(m);
  m.ended = true;
}

void FatalExit(Maint& m, const std::string& message) {
  m.fatal = true;
  m.fatalText = message;
  if (m.started) {
    ExitMaintenance(m);
    return;
  }
  m.con.ClearScreen();
  m.con.SetCursor(1, 1);
  m.con.PrintLine("");
  m.con.PrintLine(message);
  m.con.PrintLine(kTerminatedLine);
  m.ended = true;
}

}  // namespace ql3
