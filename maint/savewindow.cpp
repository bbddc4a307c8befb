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
  return ql3::TaglinesOf(w.count, [&w](int i) { return w.Text(i); });
}

}  // namespace

bool SaveWindowFile(Maint& m, int window) {
  TagWindow& w = m.win[size_t(window)];
  const std::string shown = ShownName(w.fileName);
  std::vector<std::string> out = TaglinesOf(w);
  // The previous version becomes the .BAG; a failure leaves the file as it
  // was and the window changed, so nothing is lost.
  FileResult r = SaveTagFile(ResolvePath(m.tagDir + w.fileName), w.rawTitle, true, out, w.lineEnd,
                             w.form, &w.kept);
  if (!r) {
    MessageWait(m, " Cannot save " + shown + ": " + r.Reason() + " - " + shown + " is unchanged ");
    return false;
  }
  w.changed = false;
  // Said once the file is safely written; a key ends the message early.
  Message(m, " Saving " + shown + " ", 24);
  return true;
}

// The run is ended from outside (a signal, the terminal gone): each
// changed window's taglines go to the file's recovery copy, never over the
// file itself.
void KeepUnsavedWindows(Maint& m) {
  for (int window = 1; window <= 2; ++window) {
    const TagWindow& w = m.win[size_t(window)];
    if (!w.loaded || !w.changed || w.fileName.empty()) continue;
    SaveRecoveryCopy(ResolvePath(m.tagDir + w.fileName), w.rawTitle, true, TaglinesOf(w), w.lineEnd,
                     w.form, &w.kept);
  }
}

bool AskSave(Maint& m, int window) {
  TagWindow& w = m.win[size_t(window)];
  if (!w.loaded || !w.changed) return true;
  if (!Ask(m, " " + ShownName(w.fileName) + " has changed.  Save it now [Y]/N? ", 'Y', kPromptColor))
    return true;
  return SaveWindowFile(m, window);
}

bool KeepUnsavedWindow(Maint& m, int window, bool ask) {
  TagWindow& w = m.win[size_t(window)];
  if (ask && !Ask(m, " Keep the edits in a copy and quit Y/[N]? ", 'N', kPromptColor)) return false;
  std::string at;
  FileResult r = SaveRecoveryCopy(ResolvePath(m.tagDir + w.fileName), w.rawTitle, true,
                                  TaglinesOf(w), w.lineEnd, w.form, &w.kept, &at);
  if (!r) {
    MessageWait(m, " Edits not kept (" + r.Reason() + ") ");
    return false;
  }
  w.changed = false;
  // A copy beside the file is named when the file is next opened; one
  // kept elsewhere is named now.
  const std::string file = ResolvePath(m.tagDir + w.fileName);
  if (at.compare(0, file.size(), file) == 0)
    Message(m, " Edits kept in " + ShownName(at.substr(at.find_last_of('/') + 1)) + " ", 36);
  else
    MessageWait(m, " Edits kept in " + ShownName(at) + " ");
  return true;
}

}  // namespace ql3
