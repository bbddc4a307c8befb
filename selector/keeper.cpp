// The keeper file: Shift+Ctrl+K in the transform menu appends the tagline
// as shown to KEEPER.TAG, the one place a transformed tagline is kept.
#include "selector.h"
#include "sysfile.h"

namespace ql3 {

void KeepTagline(Selector& s) {
  std::string path = ResolvePath(s.tagDir + "KEEPER.TAG");
  if (FileLength(path) < 0) {
    AppendToFile(path, "%Keeper Taglines after Beautification\r\n");
    Message(s, " I just created your KEEPER.TAG file ", 36);
    // The tag-file list offers the new file from now on.
    ++s.tagFileCount;
    s.tags.fileListStale = true;
  }
  AppendToFile(path, s.transform.WorkingText + "\r\n");
  Message(s, " Beautified tagline saved in KEEPER.TAG ", 36);
}

}  // namespace ql3
