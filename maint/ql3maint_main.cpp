#include "ql3maint_main.h"

#include <cstdio>
#include <string>

#include "maint.h"
#include "terminal_main.h"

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
  std::string fatal, settings;
  int status = RunOnTerminal(argc, argv, kUsage, [&](Console& con, const CommandLine& line) {
    Maint m(con);
    int s = RunMaintenance(m, line.rest);
    fatal = m.fatalText;
    settings = m.settingsNotKept;
    return s;
  });
  if (!settings.empty())
    std::fprintf(stderr, "ql3maint: settings not kept: %s\n", settings.c_str());
  // The printed lines went with the program's screen: say it again here.
  if (status != 0 && !fatal.empty())
    std::fprintf(stderr, "ql3maint: %s\n%s\n", fatal.c_str(), kTerminatedLine);
  return status;
}

}  // namespace ql3
