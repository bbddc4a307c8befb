// The selector in terminals of other heights than the configured screen:
// laid out for the terminal's own rows down to 24, a saved size it cannot
// hold replaced for the run only, and its own rows among the size choices.
#include "config.h"
#include "selector_fixture.h"
#include "strutil.h"

namespace ql3::testing {
namespace {

class TerminalRows : public SelectorHome {
 protected:
  std::string Tag(int row) { return TrimRight(RowText(row, 28, 50)); }
  int SavedRows() { return uint8_t(ReadRaw("QL30.CFG")[size_t(kPosSelectorRows - 1)]); }
};

TEST_F(TerminalRows, A24RowTerminalShowsTheListOneRowShorter) {
  hb_->SetHostRows(24);
  StandardHome(40);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(con_->Rows(), 24);
  EXPECT_EQ(Tag(22), "Tagline 19");
  EXPECT_NE(RowText(23, 6, 17).find("Quit"), std::string::npos);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(SavedRows(), 25);
}

TEST_F(TerminalRows, ASavedSizeTheTerminalCannotHoldFallsBackForTheRun) {
  struct Case {
    int host, saved, runs;
  } cases[] = {{25, 28, 25}, {30, 43, 30}, {24, 50, 24}, {50, 43, 43}, {0, 28, 28}};
  for (const auto& c : cases) {
    hb_->SetHostRows(c.host);
    cfg_.SelectorRows = int16_t(c.saved);
    StandardHome(40);
    hb_->Key('q');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(SavedRows(), c.saved) << c.host;
    hb_->Wait(1);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(con_->Rows(), c.runs) << c.host << " " << c.saved;
  }
}

TEST_F(TerminalRows, TheTerminalsOwnRowsAreASizeChoiceNotSaved) {
  hb_->SetHostRows(30);
  StandardHome(40);
  hb_->Key('z');  // 25 -> 28
  hb_->Wait(2);
  hb_->Key('z');  // 28 -> 30, the terminal's own
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(con_->Rows(), 30);
  EXPECT_EQ(Tag(28), "Tagline 25");

  hb_->Key('z');
  hb_->Wait(2);
  hb_->Key('z');
  hb_->Wait(2);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(SavedRows(), 25);  // 30 is not kept

  hb_->Key('z');
  hb_->Wait(2);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(SavedRows(), 28);
}

}  // namespace
}  // namespace ql3::testing
