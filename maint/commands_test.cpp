#include "commands.h"

#include <gtest/gtest.h>

#include "console.h"

namespace ql3 {
namespace {

TEST(MaintKeys, Translation) {
  struct Case {
    int key;
    bool shift, ctrl;
    int command;
    int set;
    bool move, paste;
  } cases[] = {
      {key::kTab, false, false, 'W', 0, false, false},
      {key::AltDigit(1), false, false, kCmdColourSet, 1, false, false},
      {key::AltDigit(0), false, false, kCmdColourSet, 10, false, false},
      {-30, false, false, kCmdColourSet, 11, false, false},  // Alt+A
      {-33, false, false, kCmdColourSet, 16, false, false},  // Alt+F
      {'M', false, false, 'C', 0, true, false},
      {'M', true, false, 'M', 0, false, false},  // Shift+M: a jump or the mark refusal
      {key::kAltEquals, false, false, kCmdDupMark, 0, false, false},
      {' ', false, false, '+', 0, false, false},
      {' ', false, true, kCmdMarkHere, 0, false, false},
      {key::kBackspace, false, false, '-', 0, false, false},
      {key::kEnter, false, true, kCmdMoveHere, 0, false, false},
      {key::kEnter, false, false, key::kEnter, 0, false, false},
      {kMouseDoubleClick, false, false, kCmdMarkHere, 0, false, false},
      {kMouseSecondary, false, false, 'Q', 0, false, false},
      {key::kEsc, false, false, 'Q', 0, false, false},
      {11, false, true, kCmdClipboard, 0, false, false},
      {16, false, true, 'I', 0, false, true},
      {key::kIns, false, false, 'I', 0, false, false},
      {key::kDel, false, false, 'D', 0, false, false},
      {key::kF3, false, false, '1', 0, false, false},
      {key::kF4, false, false, '2', 0, false, false},
      {key::kF10, false, false, 'V', 0, false, false},
      {6, false, true, kCmdFindAgain, 0, false, false},
      {20, false, true, kCmdNextMark, 0, false, false},
  };
  for (const auto& c : cases) {
    Translated t = TranslateKey(c.key, c.shift, c.ctrl);
    EXPECT_EQ(t.command, c.command) << c.key;
    EXPECT_EQ(t.set, c.set) << c.key;
    EXPECT_EQ(t.move, c.move) << c.key;
    EXPECT_EQ(t.paste, c.paste) << c.key;
  }
}

TEST(MaintKeys, RefusalsComeInTheirOrder) {
  RefusalState allWrong{true, true, true, 0, false};
  EXPECT_EQ(CheckRefusals('C', allWrong).text, " Cannot Move from RO file");
  allWrong.move = false;
  EXPECT_EQ(CheckRefusals('C', allWrong).text, " Cannot Copy/Move to RO file");
  EXPECT_EQ(CheckRefusals(kCmdMoveHere, allWrong).text, " Cannot Copy/Move to RO file");
  EXPECT_EQ(CheckRefusals('D', allWrong).text, " Cannot edit or sort RO file");
  RefusalState plain{false, false, false, 0, false};
  EXPECT_EQ(CheckRefusals('D', plain).text,
            " Copy/Move/Delete operate on marked taglines - none found ");
  Refusal second = CheckRefusals(kCmdDupMark, plain);
  EXPECT_EQ(second.text, " Switch/Copy/Move/DupeMark requires second file ");
  EXPECT_EQ(second.ticks, 36);
  EXPECT_TRUE(second.pickOther);
  EXPECT_TRUE(CheckRefusals('K', plain).text.empty());
  plain.otherLoaded = true;
  EXPECT_TRUE(CheckRefusals('W', plain).text.empty());
}

}  // namespace
}  // namespace ql3
