// GETTUNEF: steps through the tune files (*.TUN) of a directory.
#pragma once

#include <string>
#include <vector>

namespace ql3 {

struct TuneFileList {
  bool listed = false;             // the directory has been read (once per run)
  std::vector<std::string> names;  // in directory order
  size_t position = 0;             // 1-based position of the name handed out last
  bool none = false;               // the directory holds no tune file
};

// The next tune file of `dir` (which ends in "/") as a full path, wrapping
// from the last to the first; empty when the directory has none.
std::string GETTUNEF(TuneFileList& list, const std::string& dir);

}  // namespace ql3
