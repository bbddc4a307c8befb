// The keeper file: Shift+Ctrl+K in the transform menu appends the tagline
// as shown to KEEPER.TAG, the one place a transformed tagline is kept.
#include "appendline.h"
#include "selector.h"
#include "sysfile.h"

namespace ql3 {

namespace {

// A failed append changes nothing: the message says why, and the run goes on.
bool Appended(Selector& s, const std::string& path, const std::string& line) {
  FileResult r = AppendLineToFile(path, line);
  if (!r) MessageWait(s, " Cannot save in KEEPER.TAG: " + r.Reason() + " ");
  return r.ok;
}

}  // namespace

void KeepTagline(Selector& s) {
  std::string path = ResolvePath(s.tagDir + "KEEPER.TAG");
  if (!Exists(path)) {
    if (!Appended(s, path, "%Keeper Taglines after Beautification")) return;
    Message(s, " I just created your KEEPER.TAG file ", 36);
    // The tag-file list offers the new file from now on.
    ++s.tagFileCount;
    s.tags.fileListStale = true;
  }
  if (!Appended(s, path, s.transform.WorkingText)) return;
  Message(s, " Beautified tagline saved in KEEPER.TAG ", 36);
}

}  // namespace ql3
