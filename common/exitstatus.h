// How a run ended, and the exit status the shell sees for it when the pick
// goes to standard output (the convention of today's pickers).
#pragma once

namespace ql3 {

enum class RunEnd { kPick, kNoPick, kFatal, kInterrupt };

constexpr int ExitStatus(RunEnd end) {
  switch (end) {
    case RunEnd::kPick: return 0;
    case RunEnd::kNoPick: return 1;
    case RunEnd::kFatal: return 2;
    case RunEnd::kInterrupt: return 130;
  }
  return 2;
}

}  // namespace ql3
