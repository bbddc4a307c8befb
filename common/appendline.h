// Adding one line to the end of a text file: the keeper file, and any file
// a program adds to.
#pragma once

#include <string>

#include "safefile.h"

namespace ql3 {

// Appends `line` to `path`, creating the file when it is missing. The
// line ends like the file's own lines (CR LF for a new file or one without
// a line end); when the file does not end with a line end, one is written
// first, so two lines are never joined. A failed append is undone: the
// file is cut back to its old length (a file this call created is
// removed), and the result says what failed. A directory, FIFO or device
// is refused without being waited on.
FileResult AppendLineToFile(const std::string& path, const std::string& line);

}  // namespace ql3
