// Clicks on the browse screen's buttons, held as long as people hold them:
// a press counts once, and the command it starts never sees it again.
#include "selector_fixture.h"
#include "strutil.h"

namespace ql3::testing {
namespace {

class HeldClicks : public SelectorHome {
 protected:
  std::string Tag(int row) { return TrimRight(RowText(row, 28, 50)); }

  // Where a label shows on the screen now; row 0 when it does not.
  std::pair<int, int> Find(const std::string& label) {
    for (int r = 1; r <= con_->Rows(); ++r) {
      size_t at = RowText(r).find(label);
      if (at != std::string::npos) return {r, int(at) + 1};
    }
    return {0, 0};
  }

  // Draws the browse screen once and clicks the button, held `ms`.
  void ClickButton(const std::string& label, int ms) {
    EXPECT_EQ(Run(), -1);
    auto [row, col] = Find(label);
    ASSERT_NE(row, 0) << label;
    hb_->Press(row, col + 2, kButtonLeft);
    hb_->WaitMs(ms);
    hb_->Release(row, col + 2);
  }
};

const int kHeldMs[] = {0, 50, 150, 400};

TEST_F(HeldClicks, InsertAndEditTakeTheTypingWhateverTheFlash) {
  for (int flash : {1, 0}) {
    for (int ms : kHeldMs) {
      cfg_.ProgramParams[kMenuFlash] = uint8_t(flash);
      StandardHome(5);
      ClickButton("Insert new tag", ms);
      hb_->Keys("Hello");
      hb_->Key(key::kEnter);
      EXPECT_EQ(Run(), -1);
      EXPECT_EQ(Tag(4), "Hello") << "flash " << flash << ", held " << ms << " ms";
      EXPECT_EQ(Tag(5), "Tagline 1");

      ClickButton("Edit tag", ms);
      hb_->Keys("X");
      hb_->Key(key::kEnter);
      EXPECT_EQ(Run(), -1);
      EXPECT_EQ(Tag(4), "Xagline 1") << "flash " << flash << ", held " << ms << " ms";
    }
  }
}

TEST_F(HeldClicks, SearchBeautifyAndScreenSizeActOnce) {
  for (int ms : kHeldMs) {
    StandardHome(12);
    ClickButton("tagSearch", ms);
    hb_->Keys("11");
    hb_->Key(key::kEnter);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Tag(4), "Tagline 11") << ms;
    EXPECT_NE(RowText(3).find("Match: 11"), std::string::npos) << ms;

    StandardHome(12);
    ClickButton("Beautify", ms);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Tag(4), "Tagline 1") << ms;  // the menu is up, nothing applied

    StandardHome(12);
    int before = con_->Rows();
    ClickButton("screensiZe", ms);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(con_->Rows(), before + 3) << ms;  // one step, to the next choice
  }
}

}  // namespace
}  // namespace ql3::testing
