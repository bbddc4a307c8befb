// NextFrameFile: steps through the frame files (*.FRM) of the tag directory.
#pragma once

#include <string>

#include "filecycle.h"

namespace ql3 {

// The next frame file of `directory` (which ends in "/") as a full path,
// wrapping from the last to the first; empty when there is none. The
// directory is listed once: files added later are not seen.
std::string NextFrameFile(FileCycle& list, const std::string& directory);

}  // namespace ql3
