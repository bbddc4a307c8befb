#include "ql3maint_main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "fatal.h"
#include "import.h"
#include "maint.h"
#include "terminal.h"
#include "textcode.h"
#include "cmdline.h"

namespace ql3 {

namespace {

// --import and --export work without the screen.
int CollectionCommand(const CommandLine& line) {
  std::string out, err;
  const int status =
      line.Has("import")
          ? ImportCommand(line.Value("import"), line.Value("title"), line.Has("title"), out, err)
          : ExportCommand(line.Value("export"), out, err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  if (!err.empty()) std::fprintf(stderr, "ql3maint: %s\n", err.c_str());
  return status;
}

}  // namespace

int MaintMain(int argc, char** argv) {
  static const ProgramUsage kUsage{
      "ql3maint", "[OPTION]... [/HIB] [/EGA] [/VGA] [/NOSNOW]",
      "Keeps tag files: two side by side, to mark, copy, move, sort and de-duplicate taglines.",
      {{"import", "FILE", "make tag files of a text file (a saying a line) or a fortune file"},
       {"title", "TEXT", "with --import: the tag files' title"},
       {"export", "FILE", "print a tag file's taglines as a fortune file"}},
      {{"HIB", nullptr, "bright backgrounds instead of blinking"},
       {"EGA", nullptr, "treat the screen as EGA-class"},
       {"VGA", nullptr, "treat the screen as VGA-class"},
       {"NOSNOW", nullptr, "accepted; has no effect here"}}};
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), kUsage.options);
  if (auto status = AnswerStandardOptions(line, kUsage)) return *status;
  if (line.Has("import") || line.Has("export")) return CollectionCommand(line);
  const std::vector<std::string>& args = line.rest;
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
    std::fprintf(stderr, "ql3maint: %s\n%s\n", LocaleText(fatal).c_str(), kTerminatedLine);
  return status;
}

}  // namespace ql3
