// GNU-style long options beside the DOS /options. "--name", "--name=value"
// and "--name value" are taken out of the command line; everything else is
// left, in order, for the program's own /option search. --help and
// --version are answered the same way by every program of the package.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ql3 {

struct LongOption {
  const char* name;     // without the leading "--"
  const char* argName;  // the value's name in the help text; nullptr: no value
  const char* help;     // one line
  // The value may be left out: "--name=value", or "--name value" when the
  // next argument is not an option; "--name" alone gives "".
  bool valueOptional = false;
};

// What --help prints for a program.
struct ProgramUsage {
  const char* program;   // "ql3"
  const char* synopsis;  // after the program name: "[OPTION]... [/HIB] [/EGA] [/VGA]"
  const char* summary;   // one line saying what the program does
  std::vector<LongOption> options;    // the program's own long options
  std::vector<LongOption> dosOptions; // its /options, for the help text only
  const char* dosOptionsRule = "any case, anywhere on the line";  // how they are taken
};

struct CommandLine {
  std::vector<std::string> rest;  // the arguments that are not long options
  std::vector<std::pair<std::string, std::string>> given;  // name, value ("" when none)
  bool help = false, version = false;
  std::string error;  // a bad option: what to tell the user

  bool Has(const std::string& name) const;
  std::string Value(const std::string& name) const;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const std::vector<LongOption>& options);

std::string HelpText(const ProgramUsage& usage);
std::string VersionText(const char* program);

// Prints the help or the version to standard output, or the error to
// standard error, and gives the exit status; nothing when the program is to
// run.
std::optional<int> AnswerStandardOptions(const CommandLine& line, const ProgramUsage& usage);

}  // namespace ql3
