/*
 * Checks that each recovery copy gets a new number and the file's mode, and leaves the file itself
 * alone. Also checks that the notice counts the copies, that numbering continues after the highest
 * copy and skips look-alike names, and that a refusing directory sends the copy to TMPDIR, with
 * failure only when both places refuse.
 */
#include "recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "injected_fault.h"
#include "sysfile.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

using testing::InjectedFault;
using testing::TempDir;

std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<none>"); }

TEST(RecoveryCopies, EachCopyIsNewAndTheNoticeCountsThem) {
  TempDir t;
  const std::string file = t.Write("QL.TAG", "saved");
  // A mode other than the default lets the check below show that the copy took the file's mode.
  chmod(file.c_str(), 0640);
  EXPECT_EQ(RecoveryNotice(file, "QL.TAG.unsaved"), "");
  for (const char* edits : {"first", "second", "third"}) {
    KeptCopy k = KeepRecoveryCopy(file, edits);
    ASSERT_TRUE(k.result) << k.result.error;
  }
  EXPECT_EQ(Bytes(t.Path("QL.TAG.unsaved")), "first");
  EXPECT_EQ(Bytes(t.Path("QL.TAG.unsaved.2")), "second");
  EXPECT_EQ(Bytes(t.Path("QL.TAG.unsaved.3")), "third");
  EXPECT_EQ(Bytes(file), "saved");
  struct stat st {};
  stat(t.Path("QL.TAG.unsaved.3").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(CountRecoveryCopies(file), 3);
  EXPECT_EQ(RecoveryNotice(file, "QL.TAG.unsaved"),
            " Unsaved edits were kept in 3 copies: QL.TAG.unsaved* ");

  // The next number follows the highest, so the numbers keep their order;
  // names that only look alike are not copies.
  std::filesystem::remove(t.Path("QL.TAG.unsaved"));
  std::filesystem::remove(t.Path("QL.TAG.unsaved.2"));
  t.Write("QL.TAG.unsaved.x", "");
  t.Write("QL.TAG.unsaved.02", "");
  t.Write("FUN.TAG.unsaved", "");
  // With copies 1 and 2 removed, only .3 counts; .x, .02 and another file's copy are not copies.
  EXPECT_EQ(RecoveryNotice(file, "QL.TAG.unsaved"), " Unsaved edits were kept in QL.TAG.unsaved ");
  ASSERT_TRUE(KeepRecoveryCopy(file, "fourth").result);
  // The highest copy is 3, so the new one is 4 although only one copy remains.
  EXPECT_EQ(Bytes(t.Path("QL.TAG.unsaved.4")), "fourth");
}

TEST(RecoveryCopies, ADirectoryThatRefusesTheCopySendsItToTheTemporaryOne) {
  TempDir home, tmp;
  const std::string file = home.Write("QL.TAG", "saved");
  // TMPDIR is restored at the end so that later tests see the environment unchanged.
  const char* old = std::getenv("TMPDIR");
  std::string oldTmp = old != nullptr ? old : "";
  setenv("TMPDIR", tmp.Dir().c_str(), 1);
  KeptCopy k;
  {
    InjectedFault full("write", ENOSPC, 1, -1, home.Dir());
    k = KeepRecoveryCopy(file, "edits");
  }
  EXPECT_TRUE(k.result) << k.result.error;
  // With writes under home failing for lack of space, the copy takes the first copy's name in the
  // temporary directory.
  EXPECT_EQ(k.path, tmp.Path("QL.TAG.unsaved"));
  EXPECT_EQ(Bytes(k.path), "edits");
  EXPECT_EQ(CountRecoveryCopies(file), 0);
  {
    InjectedFault nowhere("open", EROFS, 1, -1);
    k = KeepRecoveryCopy(file, "edits");
  }
  EXPECT_FALSE(k.result);
  // Opens fail everywhere, so both directories refuse and the error is EROFS.
  EXPECT_EQ(k.result.err, EROFS);
  if (old != nullptr)
    setenv("TMPDIR", oldTmp.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace ql3
