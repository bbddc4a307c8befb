#include "ql3maint_main.h"

#include <cstdio>

#include "cmdline.h"

namespace ql3 {
int MaintMain(int argc, char** argv) {
  static const ProgramUsage kUsage{
      "ql3maint", "[OPTION]... [/HIB] [/EGA] [/VGA] [/NOSNOW]",
      "Keeps tag files: two side by side, to mark, copy, move, sort and de-duplicate taglines.",
      {},
      {{"HIB", nullptr, "bright backgrounds instead of blinking"},
       {"EGA", nullptr, "treat the screen as EGA-class"},
       {"VGA", nullptr, "treat the screen as VGA-class"},
       {"NOSNOW", nullptr, "accepted; has no effect here"}}};
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), kUsage.options);
  if (auto status = AnswerStandardOptions(line, kUsage)) return *status;
  std::fputs("ql3maint: this program is not part of this build yet.\n", stderr);
  return 1;
}
}  // namespace ql3
