// Saving a window's file, with the previous version kept as its .BAG, and
// the question before unsaved changes would be lost.
#include <vector>

#include "maint.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

void SaveWindowFile(Maint& m, int window) {
  TagWindow& w = m.win[size_t(window)];
  Message(m, " Saving " + w.fileName + " ", 24);
  std::string path = ResolvePath(m.tagDir + w.fileName);
  std::string backup = TagBackupName(path);
  if (FileLength(backup) >= 0) DeleteFile(backup);
  // The new version is written only once the old one is safe as the
  // backup; a failure leaves the window changed, so nothing is lost.
  if (FileLength(path) >= 0 && !RenameFile(path, backup)) {
    MessageWait(m, " Cannot keep the old file as " + backup + " - not saved ");
    return;
  }
  std::vector<std::string> out;
  out.reserve(size_t(w.count));
  for (int i = 1; i <= w.count; ++i) out.push_back(w.Text(i));
  FileResult r = WriteTagFile(path, w.rawTitle, true, out);
  if (!r) {
    MessageWait(m, " Save failed: " + r.error + " - old file kept as .BAG ");
    return;
  }
  w.changed = false;
}

void AskSave(Maint& m, int window) {
  TagWindow& w = m.win[size_t(window)];
  if (!w.loaded || !w.changed) return;
  if (Ask(m, " " + w.fileName + " has changed.  Save it now [Y]/N? ", 'Y', kPromptColor))
    SaveWindowFile(m, window);
}

}  // namespace ql3
