// What a program's main() does around its run: the long options answered,
// the run on a console over the real terminal, and a FatalError reported on
// standard error once the terminal is given back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cmdline.h"
#include "console.h"

namespace ql3 {

// The program on the terminal's console, with the command line; gives the
// exit status.
using TerminalRun = std::function<int(Console&, const CommandLine&)>;
// What must hold before the terminal is taken: an exit status ends the run
// there (its lines printed on the ordinary screen), none lets it go on.
using BeforeTerminal = std::function<std::optional<int>(const CommandLine&)>;

// Parses the command line against `usage`; answers --help and --version;
// runs `before`, then `run` on a console over the real terminal. A
// FatalError becomes "<program>: <text>" on standard error and
// kExitSystemError.
int RunOnTerminal(int argc, char** argv, const ProgramUsage& usage, const TerminalRun& run,
                  const BeforeTerminal& before = nullptr);

}  // namespace ql3
