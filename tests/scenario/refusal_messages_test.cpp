// What the programs refuse, or cannot do, they say: a name from QL30.CFG
// that is a path, a file that cannot be read, edits kept in recovery
// copies, settings that cannot be written back.
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>

#include "injected_fault.h"
#include "maint.h"
#include "program_home.h"
#include "selector.h"
#include "sysfile.h"

namespace ql3::testing {
namespace {

enum class Program { kSelector, kMaint };

class Refusals : public ProgramHome {
 protected:
  static constexpr int kMessageRow = 8;

  int Run(Program program) {
    if (program == Program::kSelector) return RunProgram(RunSelector, {});
    return RunProgram(
        [this](Console& con, const std::vector<std::string>& a) {
          m_ = std::make_unique<Maint>(con);
          return RunMaintenance(*m_, a);
        },
        {});
  }
  void Fresh() {
    m_.reset();
    FreshHome();
  }
  void Tags(const std::string& name, const std::string& title) {
    WriteTags(name, {title, title.substr(1) + " 1", title.substr(1) + " 2"});
  }
  std::unique_ptr<Maint> m_;
};

TEST_F(Refusals, EachSaysWhatItRefusedOrCouldNotDo) {
  struct Case {
    const char* what;
    Program program;
    std::function<void()> setup;
    const char* unreadable;  // a file that cannot be opened; nullptr: none
    int key;                 // after the start
    std::string shown;       // in the message box
    std::string neverShown;  // anywhere
  };
  const Case cases[] = {
      {"ql3: a last tag file outside the tag directory", Program::kSelector,
       [&] {
         fs::create_directory(Path("tags"));
         cfg_.TagDirectory = dir_ + "/tags";
         cfg_.LastTagFile = "../EVIL.TAG";
         Tags("tags/QL.TAG", "%Test taglines");
         Tags("EVIL.TAG", "%Evil");
       },
       nullptr, 'q', " ../EVIL.TAG is not a file name - QL.TAG opened ", "Evil"},
      {"ql3: a frame file outside the tag directory", Program::kSelector,
       [&] {
         cfg_.FrameFileName = "../EVL";
         Tags("QL.TAG", "%Test taglines");
       },
       nullptr, 'q', " ../EVL.FRM is not a file name - not used ", ""},
      {"ql3: a tune file by a backslash path", Program::kSelector,
       [&] {
         cfg_.TuneFileName = "..\\EVT";
         Tags("QL.TAG", "%Test taglines");
       },
       nullptr, 'w', " ..\\EVT.TUN is not a file name - not used ", "not found"},
      {"ql3: two recovery copies", Program::kSelector,
       [&] {
         Tags("QL.TAG", "%Test taglines");
         Tags("QL.TAG.unsaved", "%Test taglines");
         Tags("QL.TAG.unsaved.2", "%Test taglines");
       },
       nullptr, 'q', " Unsaved edits were kept in 2 copies: QL.TAG.unsaved* ", ""},
      {"ql3maint: two recovery copies", Program::kMaint,
       [&] {
         Tags("QL.TAG", "%Test taglines");
         Tags("QL.TAG.unsaved", "%Test taglines");
         Tags("QL.TAG.unsaved.7", "%Test taglines");
       },
       nullptr, 'q', " Unsaved edits were kept in 2 copies: QL.TAG.unsaved* ", ""},
      {"ql3: an unreadable file in the list of tag files", Program::kSelector,
       [&] {
         Tags("QL.TAG", "%Test taglines");
         Tags("FUN.TAG", "%Fun stuff");
         Tags("OFFICE.TAG", "%Office");
       },
       "FUN.TAG", 't', " Cannot read FUN.TAG ", "Fun stuff"},
      {"ql3maint: an unreadable file in the picker", Program::kMaint,
       [&] {
         Tags("QL.TAG", "%Test taglines");
         Tags("FUN.TAG", "%Fun stuff");
       },
       "FUN.TAG", key::kDown, " Cannot read FUN.TAG ", "Fun stuff"},
      {"ql3maint: the only file is unreadable", Program::kMaint,
       [&] { Tags("QL.TAG", "%Test taglines"); }, "QL.TAG", key::kDown, " Cannot read QL.TAG ",
       "Hey! This is an empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    cfg_.ProgramParams[kTunePlayer] = 1;
    c.setup();
    WriteConfig();
    std::optional<UnreadableFile> locked;
    if (c.unreadable != nullptr) locked.emplace(c.unreadable);
    hb_->Wait(60);
    hb_->Key(c.key);
    Run(c.program);
    locked.reset();
    EXPECT_GE(hb_->TimesShown(c.shown, kMessageRow), 1) << c.shown;
    if (!c.neverShown.empty()) {
      EXPECT_FALSE(hb_->Saw(c.neverShown)) << c.neverShown;
    }
  }
  // Nothing outside the tag directory was opened for writing, nor created.
  EXPECT_FALSE(Has("EVIL.BAG"));
}

// The pick is what the user came for: settings that cannot be written back
// into QL30.CFG change neither the pick nor the exit status; the failure
// is reported, and the file is left as it was.
TEST_F(Refusals, SettingsThatCannotBeWrittenCostNeitherThePickNorTheEnd) {
  for (bool toStdout : {true, false}) {
    SCOPED_TRACE(toStdout ? "--stdout" : "reply file");
    Fresh();
    cfg_.ProgramParams[kTunePlayer] = 0;
    cfg_.ProgramParams[kSendOffEffect] = 0;
    WriteConfig();
    Tags("QL.TAG", "%Test taglines");
    chmod(Path("QL30.CFG").c_str(), 0444);
    const std::string before = ReadRaw("QL30.CFG");
    hb_->Key(key::kDown);
    hb_->Key(key::kEnter);
    SelectorRun run;
    run.toStdout = toStdout;
    EXPECT_EQ(RunProgram([&](Console& con, const std::vector<std::string>& a) {
                return RunSelectorWith(con, a, run);
              },
                         {}),
              0);
    EXPECT_TRUE(run.delivered);
    EXPECT_EQ(run.text, "Test taglines 2");
    EXPECT_NE(run.settingsNotKept.find("QL30.CFG: read-only file"), std::string::npos)
        << run.settingsNotKept;
    EXPECT_EQ(ReadRaw("QL30.CFG"), before);
  }

  // ql3maint's colour set, changed in a home where QL30.CFG is read-only.
  Fresh();
  WriteConfig();
  Tags("QL.TAG", "%Test taglines");
  chmod(Path("QL30.CFG").c_str(), 0444);
  const std::string before = ReadRaw("QL30.CFG");
  hb_->Key(key::AltLetter('D'));  // a colour set
  hb_->Key('q');
  EXPECT_EQ(Run(Program::kMaint), 0);
  EXPECT_NE(m_->settingsNotKept.find("read-only file"), std::string::npos) << m_->settingsNotKept;
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);
}

}  // namespace
}  // namespace ql3::testing
