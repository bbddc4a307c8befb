// ql3cfg on the real terminal: the files are checked before the terminal is
// taken, so a start-up failure prints its lines on the ordinary screen.
#include "ql3cfg_main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "fatal.h"
#include "ql3cfg.h"
#include "terminal.h"

namespace ql3 {

int ConfigMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CfgFiles files;
  std::vector<std::string> lines = LocateFiles(files);
  if (!lines.empty()) {
    for (const std::string& l : lines) std::printf("%s\n", l.c_str());
    return 1;
  }
  try {
    Console con(std::make_unique<TerminalBackend>());
    return RunConfig(con, args);
  } catch (const FatalError& e) {
    std::fprintf(stderr, "ql3cfg: %s\n", e.what());
    return 2;
  }
}

}  // namespace ql3
