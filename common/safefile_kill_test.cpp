// Crash safety of the file services: a save killed with SIGKILL at any
// moment never leaves a file without a whole version. A child process
// saves; the parent kills it at each step of the save in turn and then at
// many random instants (seeded) and checks the files after every kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "config.h"
#include "safefile.h"
#include "sysfile.h"
#include "tagfile.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// What the child tells the parent: the step it has reached.
struct Shared {
  volatile int step = 0;
};
Shared* gShared = nullptr;
int gKillAt = 0;    // the step at which the child kills itself; 0: never
int gStartFd = -1;  // written to when the save begins
// A pause before each step, so that a kill sent after a random delay lands
// in any step of a save that would otherwise be over in microseconds.
constexpr long kStepPause = 300;
long gStepPause = 0;

void StepHook(int step) {
  gShared->step = step;
  if (step == 1 && gStartFd >= 0) {
    char c = 's';
    (void)!::write(gStartFd, &c, 1);
  }
  if (step == gKillAt) ::raise(SIGKILL);
  if (gStepPause > 0) std::this_thread::sleep_for(std::chrono::microseconds(gStepPause));
}

struct KillCounts {
  int kills = 0;
  int finished = 0;  // saves that ended before the kill came
  std::map<int, int> byStep;
};

class KillDuringSave : public ::testing::Test {
 protected:
  void SetUp() override {
    void* p = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    gShared = new (p) Shared;
  }
  void TearDown() override { munmap(gShared, sizeof(Shared)); }

  // Runs `save` in a child killed at step `killAt`, or, when `delay` is
  // set, that many microseconds after the save began.
  bool RunChild(const std::function<void()>& save, int killAt, long delay, KillCounts& counts) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    gShared->step = 0;
    pid_t pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      gStartFd = delay >= 0 ? fds[1] : -1;
      gKillAt = killAt;
      gStepPause = delay >= 0 ? kStepPause : 0;
      SetReplaceStepHook(StepHook);
      save();
      _exit(0);
    }
    ::close(fds[1]);
    if (delay >= 0) {
      char c;
      if (::read(fds[0], &c, 1) == 1) {
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(pid, SIGKILL);
      }
    }
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++counts.kills;
      ++counts.byStep[int(gShared->step)];
    } else {
      ++counts.finished;
    }
    return true;
  }

  // The number of steps of one save.
  static int CountSteps(const std::function<void()>& save) {
    Shared local;
    Shared* saved = gShared;
    gShared = &local;
    SetReplaceStepHook(StepHook);
    save();
    SetReplaceStepHook(nullptr);
    gShared = saved;
    return local.step;
  }

  // Every step, then random instants until `wanted` kills; `check` after
  // each. A save has at least `minSteps` steps.
  KillCounts Torture(const std::function<void()>& reset, const std::function<void()>& save,
                     const std::function<void(const std::string&)>& check, int wanted,
                     int minSteps = 6) {
    KillCounts counts;
    reset();
    const int steps = CountSteps(save);
    EXPECT_GE(steps, minSteps);
    for (int n = 1; n <= steps; ++n) {
      reset();
      RunChild(save, n, -1, counts);
      check("killed at step " + std::to_string(n));
    }
    std::mt19937 random(20261212);
    // Sleeps overshoot: the range reaches past the end of most saves (of a
    // save of one step, a little past its end).
    std::uniform_int_distribution<long> when(
        0, steps > 1 ? (steps + 2) * kStepPause * 3 / 2 : 2 * kStepPause);
    for (int tries = 0; counts.kills < wanted && tries < 4 * wanted; ++tries) {
      reset();
      long delay = when(random);
      RunChild(save, 0, delay, counts);
      check("killed " + std::to_string(delay) + " us into the save");
    }
    // The next save clears away the scratch files the kills left (a file
    // whose process id has been taken by a new process meanwhile stays).
    reset();
    save();
    for (const auto& e : fs::directory_iterator(dir_.Dir())) {
      std::string name = e.path().filename().string();
      size_t at = name.find(".ql3-");
      if (at == std::string::npos) continue;
      EXPECT_EQ(kill(pid_t(std::atol(name.c_str() + at + 5)), 0), 0) << name << " left behind";
    }
    return counts;
  }

  static std::string Read(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

  static void Report(const char* what, const KillCounts& c) {
    std::string steps;
    for (auto [step, n] : c.byStep) steps += " " + std::to_string(step) + ":" + std::to_string(n);
    std::printf("%s: %d kills (%d saves finished first); kills by step reached:%s\n", what, c.kills,
                c.finished, steps.c_str());
  }

  // Memory-backed where the host has it: a kill does not lose the page
  // cache, so flushing to a disk adds time and no coverage here.
  TempDir dir_{access("/dev/shm", W_OK) == 0 ? "/dev/shm" : ""};
};

std::string TagText(char letter, int lines) {
  std::string text = std::string("%") + letter + " taglines\r\n";
  for (int i = 1; i <= lines; ++i) text += letter + std::string(" tagline number ") + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(KillDuringSave, ATagFileAndItsBackupAlwaysHoldAWholeVersion) {
  const std::string path = dir_.Path("QL.TAG"), bag = dir_.Path("QL.BAG");
  const std::string older = TagText('A', 1200), old = TagText('B', 1199);
  std::vector<std::string> records;
  for (int i = 1; i <= 1200; ++i) records.push_back(PadRecord("C tagline number " + std::to_string(i)));
  const std::string fresh = TagFileText("%C taglines", true, records);
  auto reset = [&] {
    dir_.Write("QL.BAG", older);
    dir_.Write("QL.TAG", old);
  };
  auto save = [&] { SaveTagFile(path, "%C taglines", true, records); };
  auto check = [&](const std::string& when) {
    std::string now = Read(path), backup = Read(bag);
    EXPECT_TRUE(now == old || now == fresh) << when << ": QL.TAG holds " << now.size() << " bytes";
    EXPECT_TRUE(backup == older || backup == old) << when << ": QL.BAG holds " << backup.size() << " bytes";
    // A fresh QL.TAG always has the old version as its backup.
    if (now == fresh) {
      EXPECT_EQ(backup, old) << when;
    }
  };
  KillCounts c = Torture(reset, save, check, 200);
  EXPECT_GE(c.kills, 200);
  Report("tag-file save", c);
}

TEST_F(KillDuringSave, TheConfigurationOrItsBackupIsAlwaysWhole) {
  const std::string path = dir_.Path("QL30.CFG"), bak = dir_.Path("QL30.BAK");
  ConfigRecord record;
  PackageConfig(record);
  const ConfigImage base = NewConfigImage(record);
  auto bytes = [](const ConfigImage& image) { return std::string(image.begin(), image.end()); };
  ConfigImage olderImage = base, oldImage = base;
  olderImage[100] = 1;
  oldImage[100] = 2;
  ConfigRecord changed = record;
  changed.ProgramParams[kSoundEffects] = 1 - record.ProgramParams[kSoundEffects];
  ConfigImage freshImage = oldImage;
  StoreConfigRecord(freshImage, changed, true, true);
  const std::string older = bytes(olderImage), old = bytes(oldImage), fresh = bytes(freshImage);
  ASSERT_NE(old, fresh);
  auto reset = [&] {
    dir_.Write("QL30.BAK", older);
    dir_.Write("QL30.CFG", old);
  };
  auto save = [&] {
    ConfigImage image = oldImage;
    SaveConfig(path, image, changed, true, true);
  };
  auto check = [&](const std::string& when) {
    std::string now = Read(path), backup = Read(bak);
    EXPECT_TRUE(now == old || now == fresh) << when << ": QL30.CFG holds " << now.size() << " bytes";
    EXPECT_TRUE(backup == older || backup == old) << when << ": QL30.BAK holds " << backup.size() << " bytes";
  };
  KillCounts c = Torture(reset, save, check, 200);
  EXPECT_GE(c.kills, 200);
  Report("configuration write", c);
}

TEST_F(KillDuringSave, DeletingAFileLeavesTheFileAndItsBackupOrTheNewBackup) {
  const std::string path = dir_.Path("QL.TAG"), bag = dir_.Path("QL.BAG");
  const std::string older = TagText('A', 1200), old = TagText('B', 1199);
  auto reset = [&] {
    dir_.Write("QL.BAG", older);
    dir_.Write("QL.TAG", old);
  };
  auto remove = [&] { MoveToBackup(path, TagBackupName); };
  auto check = [&](const std::string& when) {
    std::string now = Read(path), backup = Read(bag);
    if (now == "<missing>") {
      EXPECT_EQ(backup, old) << when << ": QL.BAG holds " << backup.size() << " bytes";
    } else {
      EXPECT_EQ(now, old) << when;
      EXPECT_EQ(backup, older) << when << ": QL.BAG holds " << backup.size() << " bytes";
    }
  };
  KillCounts c = Torture(reset, remove, check, 100, 1);
  EXPECT_GE(c.kills, 100);
  Report("tag-file deletion", c);
}

}  // namespace
}  // namespace ql3
