// Saving a window's file, with the previous version kept as its .BAG, and
// the question before unsaved changes would be lost.
#include <vector>

#include "maint.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

namespace {

std::vector<std::string> TaglinesOf(const TagWindow& w) {
  std::vector<std::string> out;
  out.reserve(size_t(w.count));
  for (int i = 1; i <= w.count; ++i) out.push_back(w.Text(i));
  return out;
}

}  // namespace

void SaveWindowFile(Maint& m, int window) {
  TagWindow& w = m.win[size_t(window)];
  std::vector<std::string> out = TaglinesOf(w);
  // The previous version becomes the .BAG; a failure leaves the file as it
  // was and the window changed, so nothing is lost.
  FileResult r = SaveTagFile(ResolvePath(m.tagDir + w.fileName), w.rawTitle, true, out, w.lineEnd);
  if (!r) {
    MessageWait(m, " Cannot save " + w.fileName + ": " + r.Reason() + " - " + w.fileName +
                       " is unchanged ");
    return;
  }
  w.changed = false;
  // Said once the file is safely written; a key ends the message early.
  Message(m, " Saving " + w.fileName + " ", 24);
}

// The run is ended from outside (a signal, the terminal gone): each
// changed window's taglines go to the file's recovery copy, never over the
// file itself.
void KeepUnsavedWindows(Maint& m) {
  for (int window = 1; window <= 2; ++window) {
    const TagWindow& w = m.win[size_t(window)];
    if (!w.loaded || !w.changed || w.fileName.empty()) continue;
    SaveRecoveryCopy(ResolvePath(m.tagDir + w.fileName), w.rawTitle, true, TaglinesOf(w), w.lineEnd);
  }
}

void AskSave(Maint& m, int window) {
  TagWindow& w = m.win[size_t(window)];
  if (!w.loaded || !w.changed) return;
  if (Ask(m, " " + w.fileName + " has changed.  Save it now [Y]/N? ", 'Y', kPromptColor))
    SaveWindowFile(m, window);
}

}  // namespace ql3
