// The selector run in a temporary home on the headless console.
#pragma once

#include <string>
#include <vector>

#include "program_home.h"
#include "selector.h"

namespace ql3::testing {

class SelectorHome : public ProgramHome {
 protected:
  // Where the message box and the questions open.
  static constexpr int kMessageRow = 8;

  int Run(const std::vector<std::string>& args = {}) { return RunProgram(RunSelector, args); }

  // A titled file of n taglines "Tagline 1" ... as QL.TAG.
  void StandardHome(int n, const std::string& title = "%Test taglines") {
    WriteConfig();
    std::vector<std::string> lines{title};
    for (int i = 1; i <= n; ++i) lines.push_back("Tagline " + std::to_string(i));
    WriteTags("QL.TAG", lines);
  }

  // The reply file written by the last run, whatever its digit.
  std::string ReplyFile() {
    for (char d = '0'; d <= '9'; ++d) {
      std::string n = std::string("QL") + d + ".REP";
      if (Has(n)) return n;
    }
    return "";
  }

  // A question empties the keyboard before it waits, so its answer is
  // typed well after everything before it has been read.
  void Answer(int key) {
    hb_->Wait(200);
    hb_->Key(key);
  }

  // Messages as the message row showed them.
  int TicksShown(const std::string& text) { return hb_->TicksShown(text, kMessageRow); }
  int TimesShown(const std::string& text) { return hb_->TimesShown(text, kMessageRow); }
};

}  // namespace ql3::testing
