/*
 * Runs the maintenance program from its command line. With --import or --export the collection
 * command runs without a terminal, prints its output and gives its own status; otherwise
 * RunOnTerminal runs the interactive program on a Maint that lives only inside its callback. The
 * fatal text and the reason the settings were not kept are copied out of that Maint before it
 * goes, and printed to standard error after the run.
 */
#include "ql3maint_main.h"

#include <cstdio>
#include <optional>
#include <string>

#include "import.h"
#include "maint.h"
#include "terminal_main.h"
#include "textcode.h"

namespace ql3 {

namespace {

// --import and --export work without the screen.
int CollectionCommand(const CommandLine& line) {
  std::string out, err;
  // --import is taken when both options are given; whether --title was given is passed apart from
  // its value.
  const int status =
      line.Has("import")
          ? ImportCommand(line.Value("import"), line.Value("title"), line.Has("title"), out, err)
          : ExportCommand(line.Value("export"), out, err);
  // The command's output is written and flushed before any error line goes to standard error.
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
  // The collection commands need no terminal.
  auto collection = [](const CommandLine& line) -> std::optional<int> {
    if (line.Has("import") || line.Has("export")) return CollectionCommand(line);
    return std::nullopt;
  };
  std::string fatal, settings;
  int status = RunOnTerminal(argc, argv, kUsage, [&](Console& con, const CommandLine& line) {
    Maint m(con);
    int s = RunMaintenance(m, line.rest);
    // Copied out here because m is destroyed when this callback returns, and the lines are printed
    // only after RunOnTerminal is done.
    fatal = m.fatalText;
    settings = m.settingsNotKept;
    return s;
  }, collection);
  if (!settings.empty())
    std::fprintf(stderr, "ql3maint: settings not kept: %s\n", settings.c_str());
  // The printed lines went with the program's screen: say it again here.
  if (status != 0 && !fatal.empty())
    std::fprintf(stderr, "ql3maint: %s\n%s\n", LocaleText(fatal).c_str(), kTerminatedLine);
  return status;
}

}  // namespace ql3
