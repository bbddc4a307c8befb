/*
 * Takes GNU-style long options out of an argument list and builds the help and version texts.
 * ParseCommandLine records each option as a name/value pair and sets the help and version flags.
 * It keeps every other argument, in order, in `rest`, and stops at the first bad option with
 * `error` set. A program calls AnswerStandardOptions right after parsing, and it runs only when
 * that returns nothing.
 */
#include "cmdline.h"

#include <cstdio>

namespace ql3 {

namespace {

constexpr char kPackageVersion[] = "3.0";

// Exact-name linear search; the first match wins, and nullptr means the name is not one of the
// program's options.
const LongOption* FindOption(const std::vector<LongOption>& options, const std::string& name) {
  for (const LongOption& o : options)
    if (name == o.name) return &o;
  return nullptr;
}

void AppendOptionLines(std::string& out, const std::vector<LongOption>& options,
                       const char* prefix) {
  for (const LongOption& o : options) {
    std::string left = std::string("  ") + prefix + o.name;
    if (o.argName != nullptr)
      left += o.valueOptional ? std::string(" [") + o.argName + "]" : std::string(" ") + o.argName;
    // Pads the left column to 22 characters so the help texts line up. A longer entry gets two
    // blanks instead. Example: "  --init [DIR]" is 14 characters, so 8 blanks follow it.
    if (left.size() < 22) left.resize(22, ' ');
    else left += "  ";
    out += left + o.help + "\n";
  }
}

}  // namespace

bool CommandLine::Has(const std::string& name) const {
  for (const auto& g : given)
    if (g.first == name) return true;
  return false;
}

// Gives "" both when the option is absent and when it was given without a value, so Has is needed
// to tell the two apart.
std::string CommandLine::Value(const std::string& name) const {
  std::string value;
  for (const auto& g : given)
    if (g.first == name) value = g.second;  // the last one counts
  return value;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const std::vector<LongOption>& options) {
  CommandLine line;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--" alone and "-h" are too short to be long options, so they end up here. After "--", every
    // argument goes to `rest`, even "--x" or "-h".
    if (optionsEnded || a.size() < 3 || a.compare(0, 2, "--") != 0) {
      if (a == "--" && !optionsEnded) optionsEnded = true;
      else if (a == "-h" && !optionsEnded) line.help = true;
      else line.rest.push_back(a);
      continue;
    }
    size_t eq = a.find('=');
    // The name runs up to the first '=': "--init=home" gives "init", and "--stdout" gives
    // "stdout".
    std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    // These two are caught before the lookup, so they need no entry in `options`, and any "=value"
    // on them is ignored.
    if (name == "help" || name == "version") {
      (name == "help" ? line.help : line.version) = true;
      continue;
    }
    const LongOption* o = FindOption(options, name);
    // Parsing stops here: the later arguments are not looked at, and `given` keeps only what came
    // before.
    if (o == nullptr) {
      line.error = "unrecognised option '--" + name + "'";
      return line;
    }
    std::string value;
    if (o->argName == nullptr) {
      if (eq != std::string::npos) {
        line.error = "option '--" + name + "' takes no value";
        return line;
      }
    } else if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else if (o->valueOptional) {
      // The next argument is taken only if it does not start with "-". "--init home" and "--init
      // /abs/home" take it. "--init --stdout" leaves "" and parses "--stdout" on its own turn.
      if (i + 1 < args.size() && !args[i + 1].starts_with("-")) value = args[++i];
    } else if (i + 1 < args.size()) {
      // A required value takes the next argument whatever it is, even one that starts with "--".
      value = args[++i];
    } else {
      line.error = "option '--" + name + "' needs " + o->argName;
      return line;
    }
    // Repeats are kept in order; Value then reports the last one.
    line.given.emplace_back(name, value);
  }
  return line;
}

std::string HelpText(const ProgramUsage& usage) {
  std::string out = std::string("Usage: ") + usage.program + " " + usage.synopsis + "\n" +
                    usage.summary + "\n\nOptions:\n";
  AppendOptionLines(out, usage.options, "--");
  static const std::vector<LongOption> kStandard = {{"help", nullptr, "show this help and end"},
                                                   {"version", nullptr, "show the version and end"}};
  AppendOptionLines(out, kStandard, "--");
  // The display-options section appears only when the program has some.
  if (!usage.dosOptions.empty()) {
    out += std::string("\nDisplay options (") + usage.dosOptionsRule + "):\n";
    AppendOptionLines(out, usage.dosOptions, "/");
  }
  out += std::string("\nQL30.CFG is looked for in $QL3, the current directory, the program's own\n"
                     "directory and $XDG_CONFIG_HOME/ql3 (~/.config/ql3). See ") +
         usage.program + "(1).\n";
  return out;
}

std::string VersionText(const char* program) {
  return std::string(program) + " " + kPackageVersion + "\n";
}

std::optional<int> AnswerStandardOptions(const CommandLine& line, const ProgramUsage& usage) {
  // An error wins over help and version. Help wins over version when both are given. Exit status 2
  // means a usage error, and 0 means help or version was printed.
  if (!line.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", usage.program, line.error.c_str(),
                 usage.program);
    return 2;
  }
  if (line.help) {
    std::fputs(HelpText(usage).c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::fputs(VersionText(usage.program).c_str(), stdout);
    return 0;
  }
  return std::nullopt;
}

}  // namespace ql3
