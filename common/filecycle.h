// The files of a directory that match a pattern, handed out one after the
// other and wrapping round: the frame files and the tune files that F8 and
// F9 step through.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ql3 {

struct FileCycle {
  bool listed = false;             // the directory has been read (once per run)
  std::vector<std::string> names;  // in directory order
  size_t position = 0;             // 1-based position of the name handed out last
};

// The next file of `directory` (which ends in "/") matching `pattern`, as
// a full path, wrapping from the last to the first; empty when there is
// none. The directory is listed once: files added later are not seen.
std::string NextFile(FileCycle& cycle, const std::string& directory, const std::string& pattern);

}  // namespace ql3
