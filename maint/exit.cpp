// The two ends of the maintenance program: Quit, and a fatal error.
#include "maint.h"

namespace ql3 {

void ExitMaintenance(Maint& m) {
  if (m.ended) return;
  // A save that fails never ends the program with the edits lost: the
  // user stays to save again, or leaves with them in a recovery copy (a
  // fatal end keeps the copy without asking).
  for (int w = 1; w <= 2; ++w) {
    if (!m.win[size_t(w)].loaded || AskSave(m, w)) continue;
    if (!KeepUnsavedWindow(m, w, !m.fatal) && !m.fatal) return;
  }
  // Only the colour set is written back; a failure does not stop the end.
  if (m.setChanged) {
    ConfigUpdate u;
    u.MaintSet(m.cs.set);
    FileResult r = u.WriteTo(m.home.configPath);
    if (!r) m.settingsNotKept = r.error;
  }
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
