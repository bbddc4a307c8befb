#include "ql3_main.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cmdline.h"
#include "console.h"
#include "cp437.h"
#include "exitstatus.h"
#include "fatal.h"
#include "home.h"
#include "homeinit.h"
#include "randomline.h"
#include "selector.h"
#include "terminal.h"
#include "textcode.h"

namespace ql3 {

namespace {

const ProgramUsage kUsage{
    "ql3", "[OPTION]... [/HIB] [/EGA] [/VGA]",
    "Picks a tagline for the reply just written and hands it to the mail reader.",
    {{"stdout", nullptr, "print the pick on standard output, in UTF-8"},
     {"effects", nullptr, "with --stdout: keep the send-off, tune and closing sweep"},
     {"random", "TAGFILE", "print a tagline drawn at random, no screen", true},
     {"all", nullptr, "with --random: draw from every tag file"},
     {"cp437", nullptr, "with --stdout or --random: print code page 437 bytes"},
     {"init", "DIR", "make a ready home in DIR (default ~/.config/ql3)", true}},
    {{"HIB", nullptr, "bright backgrounds instead of blinking"},
     {"EGA", nullptr, "treat the screen as EGA-class"},
     {"VGA", nullptr, "treat the screen as VGA-class"}}};

// --init without a directory makes the home where the programs look last,
// so they find it without QL3.
int InitCommand(std::string dir) {
  std::string message;
  const bool userHome = dir.empty();
  if (userHome) dir = UserConfigHome();
  if (dir.empty()) {
    std::fputs("ql3: neither XDG_CONFIG_HOME nor HOME names a directory: "
               "give one, ql3 --init DIR\n",
               stderr);
    return 2;
  }
  bool ok = InitHome(dir, PackageDataDir(), message);
  if (ok && userHome) message = "Made a home in " + dir + ": the programs find it without QL3";
  std::fprintf(ok ? stdout : stderr, "ql3: %s\n", message.c_str());
  return ok ? 0 : 2;
}

void ExplainMissingHome() {
  std::fputs("ql3: it is looked for in $QL3, the current directory, the program's own directory\n"
             "and $XDG_CONFIG_HOME/ql3 (~/.config/ql3). Make a home there with:  ql3 --init\n"
             "or with:  ql3 --init DIR   and run ql3 in DIR or set QL3=DIR.\n",
             stderr);
}

// A fatal stop's message was on the screen until its key; it stays on
// standard error, and a missing configuration says how to make a home.
void ReportStop() {
  std::string text = LocaleText(TakeFatalStop());
  if (text.empty()) return;
  std::fprintf(stderr, "ql3: %s\n", text.c_str());
  if (text.find("Unable to locate QL30.CFG") != std::string::npos) ExplainMissingHome();
}

// False (and said on standard error) when the line did not get out.
// `fileBytes`, when given, is the line as its UTF-8 file holds it, with
// the characters the screen showed as a stand-in.
bool PrintPick(const std::string& text, const std::string& fileBytes, bool cp437) {
  std::string out;
  if (cp437) {
    out = text;
  } else if (!fileBytes.empty()) {
    out = fileBytes;
  } else {
    for (char c : text) AppendCp437Utf8(out, uint8_t(c));
  }
  out += '\n';
  bool ok = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  ok = std::fflush(stdout) == 0 && ok;
  if (!ok) std::fprintf(stderr, "ql3: cannot write the tagline: %s\n", std::strerror(errno));
  return ok;
}

// --random: no console is made, so it runs with no terminal at all.
int RandomCommand(const CommandLine& line) {
  RandomLineRequest request;
  request.home = FindHome();
  request.tagFile = line.Value("random");
  request.all = line.Has("all");
  std::random_device entropy;
  uint64_t seed = (uint64_t(entropy()) << 32) ^ entropy();
  RandomLineResult drawn;
  try {
    drawn = DrawRandomTagline(request, seed);
  } catch (const FatalError& e) {
    drawn.message = e.what();
  }
  if (!drawn.message.empty()) std::fprintf(stderr, "ql3: %s\n", drawn.message.c_str());
  if (drawn.message.find("Unable to locate QL30.CFG") != std::string::npos) ExplainMissingHome();
  if (drawn.status == 0 && !PrintPick(drawn.text, drawn.fileBytes, line.Has("cp437"))) return 2;
  return drawn.status;
}

}  // namespace

int SelectorMain(int argc, char** argv) {
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), kUsage.options);
  if (auto status = AnswerStandardOptions(line, kUsage)) return *status;
  if ((line.Has("init") || line.Has("random")) && !line.rest.empty()) {
    // Their one value is taken with the option: anything more is a mistake.
    std::fprintf(stderr, "ql3: unexpected argument '%s'\nTry 'ql3 --help'.\n",
                 line.rest[0].c_str());
    return 2;
  }
  if (line.Has("init")) return InitCommand(line.Value("init"));
  if (line.Has("random")) return RandomCommand(line);
  SelectorRun run;
  run.toStdout = line.Has("stdout");
  // A tool waiting for the pick gets it at once, unless asked otherwise.
  run.effects = !run.toStdout || line.Has("effects");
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
  if (!run.settingsNotKept.empty())
    std::fprintf(stderr, "ql3: settings not kept: %s\n", run.settingsNotKept.c_str());
  if (!run.toStdout) return status;
  RunEnd end = !run.started ? RunEnd::kFatal : run.delivered ? RunEnd::kPick : RunEnd::kNoPick;
  if (end == RunEnd::kPick && !PrintPick(run.text, run.fileBytes, line.Has("cp437"))) end = RunEnd::kFatal;
  return ExitStatus(end);
}

}  // namespace ql3
