#include "ql3_main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cmdline.h"
#include "console.h"
#include "cp437.h"
#include "exitstatus.h"
#include "fatal.h"
#include "homeinit.h"
#include "selector.h"
#include "terminal.h"

namespace ql3 {

namespace {

const ProgramUsage kUsage{
    "ql3", "[OPTION]... [/HIB] [/EGA] [/VGA]",
    "Picks a tagline for the reply just written and hands it to the mail reader.",
    {{"stdout", nullptr, "print the pick on standard output, in UTF-8"},
     {"cp437", nullptr, "with --stdout: print code page 437 bytes"},
     {"init", "DIR", "make a ready home in DIR"}},
    {{"HIB", nullptr, "bright backgrounds instead of blinking"},
     {"EGA", nullptr, "treat the screen as EGA-class"},
     {"VGA", nullptr, "treat the screen as VGA-class"}}};

int InitCommand(const std::string& dir) {
  std::string message;
  bool ok = InitHome(dir, PackageDataDir(), message);
  std::fprintf(ok ? stdout : stderr, "ql3: %s\n", message.c_str());
  return ok ? 0 : 2;
}

// Why the run stopped, on standard error once the terminal is back.
void ReportStop(const SelectorRun& run) {
  if (run.stopReason.empty()) return;
  if (run.stopReason.find("Unable to locate QL30.CFG") != std::string::npos) {
    std::fputs("ql3: cannot find QL30.CFG in $QL3, the current directory or the program's own "
               "directory.\nMake a home with:  ql3 --init DIR   and then run ql3 in DIR or set "
               "QL3=DIR.\n",
               stderr);
    return;
  }
  std::fprintf(stderr, "ql3: %s\n", run.stopReason.c_str());
}

void PrintPick(const std::string& text, bool cp437) {
  std::string out;
  if (cp437) {
    out = text;
  } else {
    for (char c : text) AppendCp437Utf8(out, uint8_t(c));
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int SelectorMain(int argc, char** argv) {
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), kUsage.options);
  if (auto status = AnswerStandardOptions(line, kUsage)) return *status;
  if (line.Has("init")) return InitCommand(line.Value("init"));
  SelectorRun run;
  run.toStdout = line.Has("stdout");
  RunEnd end = RunEnd::kNoPick;
  try {
    // The console draws on the terminal (/dev/tty when standard output is
    // a pipe) and gives it back when it goes, before anything is printed.
    Console con(std::make_unique<TerminalBackend>());
    RunSelectorWith(con, line.rest, run);
    end = !run.started ? RunEnd::kFatal : run.delivered ? RunEnd::kPick : RunEnd::kNoPick;
  } catch (const FatalError& e) {
    std::fprintf(stderr, "ql3: %s\n", e.what());
    return ExitStatus(RunEnd::kFatal);
  }
  ReportStop(run);
  if (!run.toStdout) return run.started ? 0 : 1;
  if (end == RunEnd::kPick) PrintPick(run.text, line.Has("cp437"));
  return ExitStatus(end);
}

}  // namespace ql3
