// GETFRMF: the next frame file of the tag directory.
#include "getfrmf.h"

#include "strutil.h"
#include "sysfile.h"

namespace ql3 {

std::string GETFRMF(FrameFileList& list, const std::string& directory) {
  if (!list.listed) {
    list.listed = true;
    list.names = ListMatches(directory + "*.FRM");
    list.noneFound = list.names.empty();
    list.position = 0;
  }
  if (list.noneFound) return "";
  list.position = list.position % int(list.names.size()) + 1;
  return directory + TrimRight(list.names[size_t(list.position - 1)]);
}

}  // namespace ql3
