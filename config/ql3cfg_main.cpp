// ql3cfg on the real terminal: the files are checked before the terminal is
// taken, so a start-up failure prints its lines on the ordinary screen.
#include "ql3cfg_main.h"

#include <cstdio>
#include <string>
#include <vector>

#include "fatal.h"
#include "ql3cfg.h"
#include "terminal_main.h"

namespace ql3 {

int ConfigMain(int argc, char** argv) {
  static const ProgramUsage kUsage{
      "ql3cfg", "[OPTION]... [/BW] [/CGA] [/EGA] [/HIB]",
      "Edits QL30.CFG: program parameters, the tag directory, colour sets and mouse options.",
      {},
      {{"BW", nullptr, "black and white"},
       {"CGA", nullptr, "treat the screen as CGA"},
       {"EGA", nullptr, "treat the screen as EGA-class"},
       {"HIB", nullptr, "bright backgrounds instead of blinking"}},
      "one of them, as the whole line, in any case"};
  auto filesFound = [](const CommandLine&) -> std::optional<int> {
    CfgFiles files;
    std::vector<std::string> lines = LocateFiles(files);
    if (lines.empty()) return std::nullopt;
    for (const std::string& l : lines)
      if (!l.empty()) std::fprintf(stderr, "ql3cfg: %s\n", l.c_str());
    return 1;
  };
  int status = RunOnTerminal(
      argc, argv, kUsage,
      [](Console& con, const CommandLine& line) { return RunConfig(con, line.rest); }, filesFound);
  // Settings that could not be saved: where they went, now that the
  // terminal is back.
  ReportFatalStop("ql3cfg");
  return status;
}

}  // namespace ql3
