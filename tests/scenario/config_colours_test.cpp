// ql3cfg's colour editor, palette editor and galleries end to end: keys and
// clicks in, the preview on the screen and QL30.CFG bytes out.
#include "config_fixture.h"

namespace ql3::testing {
namespace {

using CfgColours = CfgHome;

constexpr int kSet1 = 66;  // position of set 1's first colour byte

TEST_F(CfgColours, GalleryListsTheShippedSets) {
  WriteConfig();
  CopyPackageFile("NITSET7.GAL");
  CopyPackageFile("PAPSET7.GAL");
  hb_->Keys("tg");
  Run();
  EXPECT_EQ(RowText(8, 7, 30), "Midnight Harbour (dark)       ");
  EXPECT_EQ(RowText(9, 7, 30), "Paper and Ink (light)         ");
}

}  // namespace
}  // namespace ql3::testing
