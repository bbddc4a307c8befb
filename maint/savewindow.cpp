// Saving a window's file, with the previous version kept as its .BAG, and
// the question before unsaved changes would be lost.
#include <vector>

#include "fatal.h"
#include "maint.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

void SaveWindowFile(Maint& m, int window) {
  TagWindow& w = m.win[size_t(window)];
  Message(m, " Saving " + w.fileName + " ", 24);
  std::vector<std::string> out;
  out.reserve(size_t(w.count));
  for (int i = 1; i <= w.count; ++i) out.push_back(w.Text(i));
  // The new version is whole on disk before the old one becomes the
  // backup; a failure leaves the file as it was and the window changed.
  FileResult r = SaveTagFile(ResolvePath(m.tagDir + w.fileName), w.rawTitle, true, out);
  if (!r) {
    MessageWait(m, " " + FileErrorText(r.action, w.fileName, r.err) + " - not saved ");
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
