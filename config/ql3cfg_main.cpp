// ql3cfg on the real terminal: the files are checked before the terminal is
// taken, so a start-up failure prints its lines on the ordinary screen.
#include "ql3cfg_main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cmdline.h"
#include "console.h"
#include "fatal.h"
#include "ql3cfg.h"
#include "terminal.h"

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
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), kUsage.options);
  if (auto status = AnswerStandardOptions(line, kUsage)) return *status;
  const std::vector<std::string>& args = line.rest;
  CfgFiles files;
  std::vector<std::string> lines = LocateFiles(files);
  if (!lines.empty()) {
    for (const std::string& l : lines)
      if (!l.empty()) std::fprintf(stderr, "ql3cfg: %s\n", l.c_str());
    return 1;
  }
  int status = 0;
  try {
    Console con(std::make_unique<TerminalBackend>());
    status = RunConfig(con, args);
  } catch (const FatalError& e) {
    std::fprintf(stderr, "ql3cfg: %s\n", e.what());
    return 2;
  }
  // Settings that could not be saved: where they went, now that the
  // terminal is back.
  ReportFatalStop("ql3cfg");
  return status;
}

}  // namespace ql3
