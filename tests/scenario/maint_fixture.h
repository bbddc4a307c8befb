// ql3maint run in a temporary home on the headless console, with what its
// scenarios ask of a run: answers, message ticks, the windows' texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "maint.h"
#include "program_home.h"

namespace ql3::testing {

inline constexpr ShiftState kCtrl{false, true, false, false};
inline constexpr ShiftState kShift{true, false, false, false};

class MaintHome : public ProgramHome {
 protected:
  static constexpr int kMessageRow = 8;

  int RunMaint(const std::vector<std::string>& args = {}) {
    return RunProgram(
        [this](Console& con, const std::vector<std::string>& a) {
          m_ = std::make_unique<Maint>(con);
          return RunMaintenance(*m_, a);
        },
        args);
  }
  // A question empties the keyboard before it waits, so its answer is
  // typed well after everything before it has been read.
  void Answer(int key) {
    hb_->Wait(200);
    hb_->Key(key);
  }
  int TicksShown(const std::string& text) { return hb_->TicksShown(text, kMessageRow); }
  int TimesShown(const std::string& text) { return hb_->TimesShown(text, kMessageRow); }
  void StandardHome(int n) {
    WriteConfig();
    Numbered("QL.TAG", "%Test taglines", "Tagline", n);
  }
  // A titled tag file of n taglines "<stem> 1" ...
  void Numbered(const std::string& name, const std::string& title, const std::string& stem, int n) {
    std::vector<std::string> lines{title};
    for (int i = 1; i <= n; ++i) lines.push_back(stem + " " + std::to_string(i));
    WriteTags(name, lines);
  }
  // The texts of a window, marked ones with a '*' in front.
  std::vector<std::string> Texts(int w) {
    std::vector<std::string> out;
    const TagWindow& t = m_->win[size_t(w)];
    for (int i = 1; i <= t.count; ++i) out.push_back((t.Marked(i) ? "*" : "") + t.Text(i));
    return out;
  }
  void Quit(char saveAnswer = 0) {
    hb_->Key('q');
    if (saveAnswer) Answer(saveAnswer);
  }
  // A new home and console for the next case of a table.
  void Fresh() {
    m_.reset();
    FreshHome();
  }
  std::unique_ptr<Maint> m_;
};

using V = std::vector<std::string>;

}  // namespace ql3::testing
