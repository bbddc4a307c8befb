// ql3cfg in a terminal of 24 rows, the size a new xterm or tmux opens with:
// every screen is shown without its spare row, a blank one of its 80 x 25
// picture, and its hot zones one row up below that row.
#include "config_fixture.h"
#include "zones.h"

namespace ql3::testing {
namespace {

class CfgRows : public CfgHome {
 protected:
  void Fresh() {
    FreshHome();
  }
};

bool Blank(int ch) { return ch == ' ' || ch == 0 || ch == 255; }

TEST_F(CfgRows, EveryScreenLeavesOutItsBlankSpareRowAndKeepsItsHotZones) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int spare;
    std::vector<std::vector<Zone>> zones;
  } cases[] = {
      {"main menu", {}, 25, {}},
      {"parameters", {'p'}, 3, {ParamBoxes(), ParamSwitches(), ParamBottomLine()}},
      {"colour editor", {'t'}, 3, {ColourAreas(), ColourRow4(), ColourBottomLine()}},
      {"palette editor", {'t', 'p'}, 3, {PaletteControls(), PaletteBottomLine()}},
      {"gallery", {'t', 'g'}, 3, {}},
      {"mouse options", {'d'}, 3, {MouseBoxes(), MouseSwitches(), MouseBottomLine()}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    if (i > 0) Fresh();
    WriteConfig();
    hb_->SetHostRows(24);
    for (int k : c.keys) hb_->Key(k);
    EXPECT_EQ(Run(), -1) << c.what;
    const Screen& shown = *hb_->LastFrame().screen;
    ASSERT_EQ(shown.Rows(), 24) << c.what;  // no notice asking for 25 rows
    for (int col = 1; col <= 80; ++col)
      EXPECT_TRUE(Blank(con_->ReadChar(c.spare, col))) << c.what << ", spare row column " << col;
    for (int row = 1; row <= 25; ++row) {
      if (row == c.spare) continue;
      int at = row < c.spare ? row : row - 1;
      for (int col = 1; col <= 80; ++col)
        ASSERT_EQ(shown.Get(at, col), con_->screen().Get(row, col))
            << c.what << ", row " << row << " column " << col;
    }
    for (const auto& table : c.zones)
      for (const Zone& z : table)
        EXPECT_TRUE(z.top > c.spare || z.bottom < c.spare) << c.what << ", zone at " << z.top;
  }
}

// A click comes back to the row it was made on: the third switch of the
// parameters, shown on row 5 of 24, flips and is saved.
TEST_F(CfgRows, AClickOnTheShortScreenLandsOnItsZone) {
  WriteConfig();
  const int before = CfgByte(3);
  hb_->SetHostRows(24);
  hb_->Key('p');
  const Zone& third = ParamSwitches()[2];
  hb_->Click(third.top - 1, third.left);
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(CfgByte(3), before);
}

}  // namespace
}  // namespace ql3::testing
