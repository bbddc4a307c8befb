#include "safefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "sysfile.h"
#include "tagfile.h"
#include "file_limit.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

using testing::FileSizeLimit;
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

}  // namespace
}  // namespace ql3
