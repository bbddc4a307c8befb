// Saving a window's file, with the previous version kept as its .BAG, and
// the question before unsaved changes would be lost.
#include <cerrno>
#include <cstring>
#include <vector>

#include "maint.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

namespace {

// The new version is written whole beside the file before anything is
// renamed; then the old file becomes the backup and the new one takes its
// name. Whatever fails, the tag file on disk is the old version or the new
// one, never a part of either. Returns the reason of a failure, or "".
std::string ReplaceKeepingBackup(const std::string& path, const TagWindow& w) {
  std::string fresh = path.substr(0, path.size() - 3) + "$$$";
  std::string backup = TagBackupName(path);
  std::vector<std::string> out;
  out.reserve(size_t(w.count));
  for (int i = 1; i <= w.count; ++i) out.push_back(w.Text(i));
  FileResult r = WriteTagFile(fresh, w.rawTitle, true, out);
  if (!r) {
    DeleteFile(fresh);
    return r.error;
  }
  bool hadFile = FileLength(path) >= 0;
  if (hadFile && FileLength(backup) >= 0) DeleteFile(backup);
  if (hadFile && !RenameFile(path, backup)) {
    std::string reason = std::strerror(errno);
    DeleteFile(fresh);
    return "Cannot keep the old file as .BAG: " + reason;
  }
  if (!RenameFile(fresh, path)) {
    std::string reason = std::strerror(errno);
    if (hadFile) RenameFile(backup, path);
    DeleteFile(fresh);
    return "Cannot rename the new file: " + reason;
  }
  return "";
}

}  // namespace

void SaveWindowFile(Maint& m, int window) {
  TagWindow& w = m.win[size_t(window)];
  Message(m, " Saving " + w.fileName + " ", 24);
  std::string path = ResolvePath(m.tagDir + w.fileName);
  std::string failure = ReplaceKeepingBackup(path, w);
  // A failure leaves the window changed, so nothing is lost.
  if (!failure.empty()) {
    MessageWait(m, " " + w.fileName + " not saved: " + failure + " ");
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
