#include "ql3cfg_main.h"

#include <cstdio>

#include "cmdline.h"

namespace ql3 {
int ConfigMain(int argc, char** argv) {
  static const ProgramUsage kUsage{
      "ql3cfg", "[OPTION]... [/BW] [/CGA] [/EGA] [/HIB]",
      "Edits QL30.CFG: program parameters, the tag directory, colour sets and mouse options.",
      {},
      {{"BW", nullptr, "black and white"},
       {"CGA", nullptr, "treat the screen as CGA"},
       {"EGA", nullptr, "treat the screen as EGA-class"},
       {"HIB", nullptr, "bright backgrounds instead of blinking"}}};
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), kUsage.options);
  if (auto status = AnswerStandardOptions(line, kUsage)) return *status;
  std::fputs("ql3cfg: this program is not part of this build yet.\n", stderr);
  return 1;
}
}  // namespace ql3
