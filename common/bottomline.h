// The bottom-line question and notice of the full-screen editors: one line
// on row 25, put back as it was afterwards.
#pragma once

#include <string>

#include "console.h"

namespace ql3 {

// Shows `message` centred on row 25 in `colour` and waits for Y or N (keys,
// or a click on a shown Y or N); the answer shows after the message for
// half a second, or until the next key or click. Returns 'Y' or 'N'.
char AskYesNo(Console& con, const std::string& message, int colour);

// Shows `message` the same way until any key or click.
void Notice(Console& con, const std::string& message, int colour);

}  // namespace ql3
