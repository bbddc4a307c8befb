// Leaving the main menu writes QL30.CFG back. A save that fails never
// throws the session's settings away: the user is told on the screen while
// they are still there, and either stays to try again (after freeing some
// space, say) or leaves with them kept in a recovery copy.
#include "bottomline.h"
#include "fatal.h"
#include "ql3cfg.h"
#include "recovery.h"
#include "sysfile.h"

namespace ql3 {

namespace {

// A read-only file that would not change is left alone without a word.
bool UnchangedReadOnly(const CfgProgram& p) {
  if (!IsReadOnly(p.files.cfg)) return false;
  ConfigImage image = p.image;
  StoreConfigRecord(image, p.cfg, p.display.egaClass || p.display.vgaClass, p.display.vgaClass);
  return ReadFileBytes(p.files.cfg) == ConfigImageBytes(image);
}

// The settings into a new recovery copy; true when one was written.
bool KeepCopy(CfgProgram& p) {
  KeptCopy kept = KeepRecoveryCopy(p.files.cfg, ConfigImageBytes(p.image));
  if (!kept.result) {
    Notice(p.con, "No copy either: " + kept.result.Reason() + ".  Press any key...", p.ui.bottom);
    return false;
  }
  NoteFatalStop("QL30.CFG not saved; the settings were kept in " + kept.path);
  return true;
}

}  // namespace

void WarnReadOnlyConfig(CfgProgram& p) {
  if (IsReadOnly(p.files.cfg))
    Notice(p.con, "QL30.CFG is read-only: changes cannot be saved.  Press any key...", p.ui.bottom);
}

bool SaveSettings(CfgProgram& p) {
  if (UnchangedReadOnly(p)) return true;
  FileResult r = TrySaveConfig(p.files.cfg, p.image, p.cfg,
                               p.display.egaClass || p.display.vgaClass, p.display.vgaClass);
  if (r) return true;
  Notice(p.con, "QL30.CFG not saved: " + r.Reason() + ".  Press any key...", p.ui.bottom);
  if (AskYesNo(p.con, "Leave, keeping the settings in a copy (Y/N)?", p.ui.bottom) == 'N')
    return false;
  if (!KeepCopy(p)) {
    if (AskYesNo(p.con, "Leave without saving the settings (Y/N)?", p.ui.bottom) == 'N')
      return false;
    NoteFatalStop("QL30.CFG not saved: " + r.error);
  }
  p.exitStatus = kExitSystemError;
  return true;
}

}  // namespace ql3
