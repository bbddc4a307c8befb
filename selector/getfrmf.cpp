// GETFRMF: the next frame file of the tag directory.
#include "getfrmf.h"

namespace ql3 {

std::string GETFRMF(FileCycle& list, const std::string& directory) {
  return NextFile(list, directory, "*.FRM");
}

}  // namespace ql3
