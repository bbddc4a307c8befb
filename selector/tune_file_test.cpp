/*
 * Tests that NextTuneFile reads the directory once, picks only .TUN names in either case, gives
 * A.TUN before b.tun and wraps, and that an empty first read gives empty results from then on.
 */
#include "tune_file.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace ql3 {
namespace {

TEST(GetTuneF, StepsThroughTheTuneFilesAndWraps) {
  testing::TempDir dir;
  dir.Write("b.tun", "");
  dir.Write("A.TUN", "");
  dir.Write("C.TAG", "");
  FileCycle list;
  EXPECT_EQ(NextTuneFile(list, dir.Dir()), dir.Dir() + "A.TUN");
  dir.Write("AA.TUN", "");  // the directory was read on the first call
  EXPECT_EQ(NextTuneFile(list, dir.Dir()), dir.Dir() + "b.tun");
  // Two files were listed, so the third call wraps to the first.
  EXPECT_EQ(NextTuneFile(list, dir.Dir()), dir.Dir() + "A.TUN");
}

TEST(GetTuneF, NoTuneFilesGivesNothingFromThenOn) {
  testing::TempDir dir;
  FileCycle list;
  EXPECT_EQ(NextTuneFile(list, dir.Dir()), "");
  dir.Write("A.TUN", "");
  EXPECT_EQ(NextTuneFile(list, dir.Dir()), "");
}

}  // namespace
}  // namespace ql3
