// The frame of every program's main().
#include "terminal_main.h"

#include <cstdio>
#include <memory>

#include "fatal.h"
#include "terminal.h"

namespace ql3 {

int RunOnTerminal(int argc, char** argv, const ProgramUsage& usage, const TerminalRun& run,
                  const BeforeTerminal& before) {
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), usage.options);
  if (auto status = AnswerStandardOptions(line, usage)) return *status;
  if (before) {
    if (auto status = before(line)) return *status;
  }
  try {
    Console con(std::make_unique<TerminalBackend>());
    return run(con, line);
  } catch (const FatalError& e) {
    // The console is gone by now, so the terminal is back in its own mode.
    std::fprintf(stderr, "%s: %s\n", usage.program, e.what());
    return kExitSystemError;
  }
}

}  // namespace ql3
