// NextTuneFile: the next tune file of the tag directory.
#include "tune_file.h"

namespace ql3 {

std::string NextTuneFile(FileCycle& list, const std::string& dir) {
  return NextFile(list, dir, "*.TUN");
}

}  // namespace ql3
