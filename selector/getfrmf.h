// GETFRMF: steps through the frame files (*.FRM) of the tag directory.
#pragma once

#include <string>
#include <vector>

namespace ql3 {

// The names listed on the first call, and the last one handed out.
struct FrameFileList {
  bool listed = false;
  bool noneFound = false;
  std::vector<std::string> names;
  int position = 0;  // 1-based; 0 before the first name
};

// The next frame file of `directory` (which ends in "/") as a full path,
// wrapping from the last to the first; empty when there is none. The
// directory is listed once: files added later are not seen.
std::string GETFRMF(FrameFileList& list, const std::string& directory);

}  // namespace ql3
