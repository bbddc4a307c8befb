// A save that fails, in each of the three programs, at each moment it is
// asked for: the program says why on the screen while the edits are still
// there and keeps them, the user saves again once the disk lets it, or
// leaves with them in a recovery copy. The file itself is never harmed.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "fatal.h"
#include "injected_fault.h"
#include "sysfile.h"
#include "maint.h"
#include "program_home.h"
#include "ql3cfg.h"
#include "selector.h"
#include "temp_dir.h"

namespace ql3::testing {
namespace {

enum class Program { kSelector, kMaint, kConfig };

class FailedSaves : public ProgramHome {
 protected:
  static constexpr int kMessageRow = 8;

  void SetUp() override {
    ProgramHome::SetUp();
    setenv("TMPDIR", tmp_.Dir().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TMPDIR");
    ProgramHome::TearDown();
  }

  // QL.TAG of three taglines and FUN.TAG beside it, the configuration
  // program's pictures, QL30.CFG.
  void Home() {
    cfg_.TagDirectory = dir_;
    cfg_.ProgramParams[kWrapLists] = 1;
    WriteConfig();
    WriteTags("QL.TAG", {"%Test taglines", "Tagline 1", "Tagline 2", "Tagline 3"});
    WriteTags("FUN.TAG", {"%Fun stuff", "Fun 1"});
    CopyPackageFile("QL3CFG.SCR");
    CopyPackageFile("QL3CFG.LGO");
  }

  int Run(Program program) {
    switch (program) {
      case Program::kSelector:
        return RunProgram(RunSelector, {});
      case Program::kMaint:
        return RunProgram(
            [this](Console& con, const std::vector<std::string>& a) {
              m_ = std::make_unique<Maint>(con);
              return RunMaintenance(*m_, a);
            },
            {});
      case Program::kConfig:
        return RunProgram(RunConfig, {});
    }
    return -2;
  }

  // A new home and console for the next case.
  void Fresh() {
    m_.reset();
    FreshHome();
  }

  // A question empties the keyboard before it waits.
  void Answer(int key) {
    hb_->Wait(200);
    hb_->Key(key);
  }
  void Keys(const std::string& keys) {
    for (char c : keys) Answer(c);
  }
  // The first tagline edited: "X" over its first letter.
  void EditFirst() {
    hb_->Key('e');
    hb_->Key('X');
    hb_->Key(key::kEnter);
  }
  // The parameters editor: switch 2 flipped and kept.
  void FlipWrapLists() {
    hb_->Keys("p");
    hb_->Key(key::kTab);
    hb_->Key(' ');
    hb_->Key(key::kEnter);
  }

  const std::string kEdited = "%Test taglines\r\nXagline 1\r\nTagline 2\r\nTagline 3\r\n";
  TempDir tmp_;
  std::unique_ptr<Maint> m_;
};

TEST_F(FailedSaves, NoProgramLetsAFailedSaveLoseWhatItWasSaving) {
  const std::string before = "%Test taglines\r\nTagline 1\r\nTagline 2\r\nTagline 3\r\n";
  struct Case {
    const char* what;
    Program program;
    const char* call;  // the failing system call; nullptr: none
    int err;
    int times;  // how many of them fail (-1: all: the disk never lets up)
    std::function<void()> keys;
    int status;  // -1: still running when the keys ran out
    std::string message;
    std::function<void()> check;
  };
  const std::string cfgMsg = "QL30.CFG not saved: ";
  const Case cases[] = {
      // ql3: at quit, at a switch of file, then saved again.
      {"ql3, Q: fsync fails once, stay, Q again", Program::kSelector, "fsync", EIO, 1,
       [&] { EditFirst(); Keys("qy\rnqy"); }, 0,
       " Not saved (Input/output error) - QL.TAG is unchanged ",
       [&] { EXPECT_EQ(ReadRaw("QL.TAG"), kEdited); EXPECT_EQ(ReadRaw("QL.BAG"), before); }},
      {"ql3, T: full disk once, the file stays open, Q saves", Program::kSelector, "write", ENOSPC,
       1, [&] { EditFirst(); Keys("ty\rqy"); }, 0,
       " Not saved (No space left on device) - QL.TAG is unchanged ",
       [&] { EXPECT_EQ(ReadRaw("QL.TAG"), kEdited); }},
      {"ql3, Q: a rename fails once", Program::kSelector, "rename", EIO, 1,
       [&] { EditFirst(); Keys("qy\rnqy"); }, 0,
       " Not saved (Input/output error) - QL.TAG is unchanged ",
       [&] { EXPECT_EQ(ReadRaw("QL.TAG"), kEdited); EXPECT_EQ(ReadRaw("QL.BAG"), before); }},
      {"ql3, Q: read-only directory, leave with a copy", Program::kSelector, "open", EACCES, -1,
       [&] { EditFirst(); Keys("qy\ry\r"); }, 0,
       " Not saved (Permission denied) - QL.TAG is unchanged ",
       [&] {
         EXPECT_EQ(ReadRaw("QL.TAG"), before);
         EXPECT_EQ(ReadFileBytes(tmp_.Path("QL.TAG.unsaved")).value_or(""), kEdited);
       }},
      // ql3maint: at quit, before a load into the changed window, at V.
      {"ql3maint, Q, Y: full disk once, stay, V saves", Program::kMaint, "write", ENOSPC, 1,
       [&] { Keys("t"); EditFirst(); Keys("qy\rnv"); }, -1,
       " Cannot save QL.TAG: No space left on device - QL.TAG is unchanged ",
       [&] { EXPECT_EQ(ReadRaw("QL.TAG"), kEdited); EXPECT_FALSE(m_->win[1].changed); }},
      {"ql3maint, 1, file, Y: fsync fails once, the window stays", Program::kMaint, "fsync", EIO, 1,
       [&] { Keys("t"); EditFirst(); Keys("1fy\r"); }, -1,
       " Cannot save QL.TAG: Input/output error - QL.TAG is unchanged ",
       [&] {
         EXPECT_EQ(ReadRaw("QL.TAG"), before);
         EXPECT_EQ(m_->win[1].fileName, "QL.TAG");
         EXPECT_TRUE(m_->win[1].changed);
         EXPECT_EQ(m_->mode, MaintMode::kList);
       }},
      {"ql3maint, V: write fails once, V again", Program::kMaint, "write", EIO, 1,
       [&] { Keys("t"); EditFirst(); Keys("v\rv"); }, -1,
       " Cannot save QL.TAG: Input/output error - QL.TAG is unchanged ",
       [&] { EXPECT_EQ(ReadRaw("QL.TAG"), kEdited); }},
      {"ql3maint, Q, Y: read-only directory, leave with a copy", Program::kMaint, "open", EACCES,
       -1, [&] { Keys("t"); EditFirst(); Keys("qy\ry\r"); }, 0,
       " Cannot save QL.TAG: Permission denied - QL.TAG is unchanged ",
       [&] { EXPECT_EQ(ReadFileBytes(tmp_.Path("QL.TAG.unsaved")).value_or(""), kEdited); }},
      // ql3cfg: leaving the main menu.
      {"ql3cfg, Esc: full disk once, stay, Esc saves", Program::kConfig, "write", ENOSPC, 1,
       [&] { FlipWrapLists(); hb_->Key(key::kEsc); Keys("\rn"); hb_->Key(key::kEsc); }, 0,
       cfgMsg + "No space left on device.  Press any key...",
       [&] { EXPECT_EQ(ReadRaw("QL30.CFG").at(kWrapLists - 1), 0); }},
      {"ql3cfg, Esc: read-only directory, leave with a copy", Program::kConfig, "open", EACCES, -1,
       [&] { FlipWrapLists(); hb_->Key(key::kEsc); Keys("\ry"); }, kExitSystemError,
       cfgMsg + "Permission denied.  Press any key...",
       [&] {
         EXPECT_EQ(ReadRaw("QL30.CFG").at(kWrapLists - 1), 1);
         auto copy = ReadFileBytes(tmp_.Path("QL30.CFG.unsaved"));
         ASSERT_TRUE(copy);
         EXPECT_EQ(copy->size(), kConfigSize);
         EXPECT_EQ(copy->at(kWrapLists - 1), 0);
       }},
      {"ql3cfg, Esc: read-only QL30.CFG is left byte for byte", Program::kConfig, nullptr, 0, 0,
       [&] {
         chmod(Path("QL30.CFG").c_str(), 0444);
         hb_->Key(key::kEnter);  // past the notice at start-up
         FlipWrapLists();
         hb_->Key(key::kEsc);
         Keys("\ry");
       },
       kExitSystemError, cfgMsg + "read-only file.  Press any key...",
       [&] {
         EXPECT_EQ(ReadRaw("QL30.CFG").at(kWrapLists - 1), 1);
         EXPECT_EQ(ReadRaw("QL30.CFG.unsaved").at(kWrapLists - 1), 0);
         EXPECT_TRUE(
             hb_->Saw("QL30.CFG is read-only: changes cannot be saved.  Press any key...", 25));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Home();
    WriteRaw("QL.BAG", before);
    const std::string cfgBefore = ReadRaw("QL30.CFG");
    c.keys();
    std::optional<InjectedFault> fault;
    if (c.call != nullptr) fault.emplace(c.call, c.err, 1, c.times, dir_ + "/");
    EXPECT_EQ(Run(c.program), c.status);
    fault.reset();
    TakeFatalStop();
    EXPECT_TRUE(hb_->Saw(c.message)) << c.message;
    c.check();
    if (c.program != Program::kConfig) {
      EXPECT_EQ(ReadRaw("QL30.CFG"), cfgBefore);
    }
    chmod(Path("QL30.CFG").c_str(), 0644);
  }
}

}  // namespace
}  // namespace ql3::testing
