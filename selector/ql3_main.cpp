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
#include "textcode.h"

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

// A fatal stop's message was on the screen until its key; it stays on
// standard error, and a missing configuration says how to make a home.
void ReportStop() {
  std::string text = LocaleText(TakeFatalStop());
  if (text.empty()) return;
  std::fprintf(stderr, "ql3: %s\n", text.c_str());
  if (text.find("Unable to locate QL30.CFG") != std::string::npos) {
    std::fputs("ql3: it is looked for in $QL3, the current directory and the program's own "
               "directory.\nMake a home with:  ql3 --init DIR   and run ql3 in DIR or set "
               "QL3=DIR.\n",
               stderr);
  }
}

void PrintPick(const SelectorRun& run, bool cp437) {
  std::string out;
  if (cp437) {
    out = run.text;
  } else if (!run.fileBytes.empty()) {
    out = run.fileBytes;  // with the characters the screen showed as a stand-in
  } else {
    for (char c : run.text) AppendCp437Utf8(out, uint8_t(c));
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
  int status = kExitNormal;
  try {
    // The console draws on the terminal (/dev/tty when standard output is
    // a pipe) and gives it back when it goes, before anything is printed.
    Console con(std::make_unique<TerminalBackend>());
    status = RunSelectorWith(con, line.rest, run);
  } catch (const FatalError& e) {
    std::fprintf(stderr, "ql3: %s\n", e.what());
    return run.toStdout ? ExitStatus(RunEnd::kFatal) : kExitSystemError;
  }
  ReportStop();
  if (!run.toStdout) return status;
  RunEnd end = !run.started ? RunEnd::kFatal : run.delivered ? RunEnd::kPick : RunEnd::kNoPick;
  if (end == RunEnd::kPick) PrintPick(run, line.Has("cp437"));
  return ExitStatus(end);
}

}  // namespace ql3
