#include "ql3maint_main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "fatal.h"
#include "maint.h"
#include "terminal.h"

namespace ql3 {

int MaintMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string fatal;
  int status = 0;
  try {
    Console con(std::make_unique<TerminalBackend>());
    Maint m(con);
    status = RunMaintenance(m, args);
    fatal = m.fatalText;
  } catch (const FatalError& e) {
    // The console is gone by now, so the terminal is back in its own mode.
    std::fprintf(stderr, "ql3maint: %s\n", e.what());
    return 2;
  }
  // The printed lines went with the program's screen: say it again here.
  if (status != 0 && !fatal.empty())
    std::fprintf(stderr, "ql3maint: %s\n%s\n", fatal.c_str(), kTerminatedLine);
  return status;
}

}  // namespace ql3
