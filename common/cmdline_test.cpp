/*
 * Checks how an option whose value may be left out is parsed next to a value-less option, and how
 * such a value is shown in the help text.
 */
#include "cmdline.h"

#include <gtest/gtest.h>

namespace ql3 {
namespace {

TEST(CommandLine, AnOptionalValueIsTakenOnlyWhenGiven) {
  const std::vector<LongOption> options{{"init", "DIR", "", true}, {"stdout", nullptr, ""}};
  struct Case {
    std::vector<std::string> args;
    std::string value;
    bool stdoutGiven;
    std::vector<std::string> rest;
  } cases[] = {
      {{"--init"}, "", false, {}},
      {{"--init", "home"}, "home", false, {}},
      {{"--init=home", "/HIB"}, "home", false, {"/HIB"}},
      {{"--init", "/abs/home"}, "/abs/home", false, {}},
      {{"--init", "--stdout"}, "", true, {}},
      {{"--init", "-h"}, "", false, {}},
  };
  // Every case must parse without error and include init. "-h" after "--init" is taken as help,
  // not as the value, so `rest` stays empty.
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.args, options);
    EXPECT_EQ(line.error, "");
    EXPECT_TRUE(line.Has("init"));
    EXPECT_EQ(line.Value("init"), c.value) << c.args.size();
    EXPECT_EQ(line.Has("stdout"), c.stdoutGiven);
    EXPECT_EQ(line.rest, c.rest);
  }
  // The bracketed value plus the padding to 22 columns put at least two blanks after "  --init
  // [DIR]".
  EXPECT_NE(HelpText({"p", "", "", options, {}}).find("  --init [DIR]  "), std::string::npos);
}

}  // namespace
}  // namespace ql3
