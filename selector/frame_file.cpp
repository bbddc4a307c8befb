// NextFrameFile: the next frame file of the tag directory.
#include "frame_file.h"

namespace ql3 {

std::string NextFrameFile(FileCycle& list, const std::string& directory) {
  return NextFile(list, directory, "*.FRM");
}

}  // namespace ql3
