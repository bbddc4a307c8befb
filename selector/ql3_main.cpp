#include "ql3_main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "fatal.h"
#include "selector.h"
#include "terminal.h"

namespace ql3 {

int SelectorMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = kExitNormal;
  try {
    Console con(std::make_unique<TerminalBackend>());
    status = RunSelector(con, args);
  } catch (const FatalError& e) {
    // The console is gone by now, so the terminal is back in its own mode.
    std::fprintf(stderr, "ql3: %s\n", e.what());
    return kExitSystemError;
  }
  // A fatal stop's message was on the screen until its key; it stays on
  // standard error.
  ReportFatalStop("ql3");
  return status;
}

}  // namespace ql3
