// NextTuneFile: steps through the tune files (*.TUN) of a directory.
#pragma once

#include <string>

#include "filecycle.h"

namespace ql3 {

// The next tune file of `dir` (which ends in "/") as a full path, wrapping
// from the last to the first; empty when the directory has none.
std::string NextTuneFile(FileCycle& list, const std::string& dir);

}  // namespace ql3
