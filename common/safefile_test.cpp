#include "safefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "sysfile.h"
#include "tagfile.h"
#include "fatal.h"
#include "file_limit.h"
#include "injected_fault.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

using testing::FileSizeLimit;
using testing::InjectedFault;
using testing::TempDir;
namespace fs = std::filesystem;

std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<none>"); }

size_t EntriesIn(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(ReplaceFileSafely, KeepsModeAndMakesTheBackupOnlyWithARule) {
  TempDir t;
  std::string path = t.Write("FUN.TAG", "old");
  chmod(path.c_str(), 0600);
  ASSERT_TRUE(ReplaceFileSafely(path, "new", TagBackupName));
  EXPECT_EQ(Bytes(path), "new");
  EXPECT_EQ(Bytes(t.Path("FUN.BAG")), "old");
  struct stat st {};
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  stat(t.Path("FUN.BAG").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // The owner and group stay, where the program may set them.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), 1234, 4321), 0);
    ASSERT_TRUE(ReplaceFileSafely(path, "new", TagBackupName));
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 4321u);
  }
  ASSERT_TRUE(ReplaceFileSafely(path, "newer", TagBackupName));
  EXPECT_EQ(Bytes(t.Path("FUN.BAG")), "new");  // one backup: the version before the last save
  ASSERT_TRUE(ReplaceFileSafely(path, "plain"));
  EXPECT_EQ(Bytes(t.Path("FUN.BAG")), "new");
  EXPECT_EQ(EntriesIn(t.Dir()), 2u);  // no scratch file left behind
}

TEST(ReplaceFileSafely, SavesThroughASymbolicLinkWithTheBackupBesideItsTarget) {
  TempDir t;
  t.Mkdir("real");
  std::string real = t.Write("real/FUN.TAG", "old");
  fs::create_symlink("real/FUN.TAG", t.Path("LINK.TAG"));
  ASSERT_TRUE(ReplaceFileSafely(t.Path("LINK.TAG"), "new", TagBackupName));
  EXPECT_TRUE(fs::is_symlink(t.Path("LINK.TAG")));
  EXPECT_EQ(Bytes(real), "new");
  EXPECT_EQ(Bytes(t.Path("real/FUN.BAG")), "old");
  EXPECT_FALSE(fs::exists(t.Path("LINK.BAG")));

  // A dangling link: the file is created where the link points.
  fs::create_symlink("real/NEW.TAG", t.Path("DANGLING.TAG"));
  ASSERT_TRUE(ReplaceFileSafely(t.Path("DANGLING.TAG"), "made", TagBackupName));
  EXPECT_EQ(Bytes(t.Path("real/NEW.TAG")), "made");
  EXPECT_FALSE(fs::exists(t.Path("real/NEW.BAG")));
}

TEST(ReplaceFileSafely, AnyFailureLeavesTheFileAndItsBackupAsTheyWere) {
  TempDir t;
  std::string path = t.Write("QL.TAG", std::string(5000, 'o'));
  t.Write("QL.BAG", "previous");
  {
    FileSizeLimit full(4096);  // the new version does not fit
    FileResult r = ReplaceFileSafely(path, std::string(8000, 'n'), TagBackupName);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.action, "write");
    EXPECT_NE(r.error.find("QL.TAG is unchanged"), std::string::npos) << r.error;
  }
  EXPECT_EQ(Bytes(path), std::string(5000, 'o'));
  EXPECT_EQ(Bytes(t.Path("QL.BAG")), "previous");
  EXPECT_EQ(EntriesIn(t.Dir()), 2u);

  // The backup cannot be replaced (a directory is in the way).
  fs::remove(t.Path("QL.BAG"));
  t.Mkdir("QL.BAG/in-the-way");
  FileResult r = ReplaceFileSafely(path, "new", TagBackupName);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.action, "back up");
  EXPECT_EQ(Bytes(path), std::string(5000, 'o'));

  // Not a data file at all.
  t.Mkdir("DIR.TAG");
  mkfifo(t.Path("FIFO.TAG").c_str(), 0600);
  for (const char* name : {"DIR.TAG", "FIFO.TAG"}) {
    FileResult n = ReplaceFileSafely(t.Path(name), "x", TagBackupName);
    EXPECT_FALSE(n) << name;
  }
  EXPECT_EQ(EntriesIn(t.Dir()), 4u);
}

// Each system call of a save failing in turn: the file and its backup are
// as they were, nothing is left behind, and the message says so. The last
// rename failing puts the older backup back.
TEST(ReplaceFileSafely, AFailedCallAtAnyStepLeavesFileAndBackupAsTheyWere) {
  TempDir t;
  const std::string path = t.Path("QL.TAG");
  int failures = 0;
  for (const char* call : {"open", "write", "fsync", "close", "link", "rename"}) {
    for (int nth = 1; nth <= 3; ++nth) {
      SCOPED_TRACE(std::string(call) + " #" + std::to_string(nth));
      t.Write("QL.TAG", "old");
      t.Write("QL.BAG", "older");
      InjectedFault fault(call, EIO, nth);
      FileResult r = ReplaceFileSafely(path, "new", TagBackupName);
      if (fault.Failed() == 0) {
        EXPECT_TRUE(r);  // a save makes fewer such calls
        continue;
      }
      ++failures;
      EXPECT_FALSE(r);
      EXPECT_EQ(r.err, EIO);
      EXPECT_NE(r.error.find("QL.TAG is unchanged"), std::string::npos) << r.error;
      EXPECT_EQ(r.error.find("now holds"), std::string::npos) << r.error;
      EXPECT_EQ(Bytes(path), "old");
      EXPECT_EQ(Bytes(t.Path("QL.BAG")), "older");
      EXPECT_EQ(EntriesIn(t.Dir()), 2u);
    }
  }
  EXPECT_EQ(failures, 8);  // open, write, fsync, close, two links, two renames
}

TEST(ReplaceFileSafely, AReadOnlyFileIsNeverReplaced) {
  TempDir t;
  std::string path = t.Write("QL30.CFG", "settings");
  chmod(path.c_str(), 0444);
  FileResult r = ReplaceFileSafely(path, "changed");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.err, kErrReadOnly);
  EXPECT_EQ(r.error, "Cannot write " + path + ": read-only file - QL30.CFG is unchanged");
  EXPECT_EQ(Bytes(path), "settings");
}

TEST(CreateFileSafely, NeverReplacesAnythingAndKeepsTheModeItIsGiven) {
  TempDir t;
  std::string like = t.Write("QL.TAG", "x");
  chmod(like.c_str(), 0600);
  ASSERT_TRUE(CreateFileSafely(t.Path("COPY"), "first", like));
  FileResult again = CreateFileSafely(t.Path("COPY"), "second");
  EXPECT_FALSE(again);
  EXPECT_EQ(again.err, EEXIST);
  EXPECT_EQ(Bytes(t.Path("COPY")), "first");
  struct stat st {};
  stat(t.Path("COPY").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(EntriesIn(t.Dir()), 2u);
}

TEST(MoveToBackup, TheFileTakesTheBackupsPlaceOrNothingChanges) {
  TempDir t;
  std::string path = t.Write("QL.TAG", "current");
  t.Write("QL.BAG", "older");
  ASSERT_TRUE(MoveToBackup(path, TagBackupName));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Bytes(t.Path("QL.BAG")), "current");

  // A backup that cannot be replaced, or a rename the disk refuses: the
  // real reason, and the file and backup as they were.
  t.Write("A.TAG", "a");
  t.Mkdir("A.BAG");
  FileResult r = MoveToBackup(t.Path("A.TAG"), TagBackupName);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.err, EISDIR);
  EXPECT_EQ(Bytes(t.Path("A.TAG")), "a");
  {
    InjectedFault fault("rename", EIO);
    r = MoveToBackup(path = t.Write("QL.TAG", "newest"), TagBackupName);
  }
  EXPECT_EQ(r.err, EIO);
  EXPECT_EQ(Bytes(path), "newest");
  EXPECT_EQ(Bytes(t.Path("QL.BAG")), "current");
}

}  // namespace
}  // namespace ql3
