#include "letter_jump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql3 {
namespace {

const std::vector<std::string> kItems = {"  apple", "\"Banana\"", "%cherry", "avocado", "%B%erry"};

ItemText Items() {
  return [](int i) { return std::string_view(kItems[size_t(i - 1)]); };
}

TEST(LetterJump, KeysAndFirstLetters) {
  EXPECT_EQ(JumpLetter('b'), 'B');
  EXPECT_EQ(JumpLetter('7'), '7');
  EXPECT_EQ(JumpLetter('!'), 0);
  EXPECT_EQ(JumpLetter(-75), 0);
  EXPECT_EQ(FirstLetter("  \"banana"), 'B');
  EXPECT_EQ(FirstLetter(" .,"), 0);
}

TEST(LetterJump, FindsForwardThenWrapsUpToTheLimit) {
  int n = int(kItems.size());
  EXPECT_EQ(FindFirstLetter(Items(), n, 'A', 2, 1), 4);  // after item 1
  EXPECT_EQ(FindFirstLetter(Items(), n, 'A', 5, 4), 1);  // wraps to the top
  EXPECT_EQ(FindFirstLetter(Items(), n, 'A', 5, 0), 0);  // no wrap
  EXPECT_EQ(FindFirstLetter(Items(), n, 'C', 4, 3), 3);  // "%cherry": the % is skipped
  EXPECT_EQ(FindFirstLetter(Items(), n, 'Z', 1, n), 0);
}

TEST(LetterJump, HotLetterIsTheCharacterAfterTheFirstPercent) {
  int n = int(kItems.size());
  EXPECT_EQ(FindHotLetter(Items(), n, 'b'), 5);
  EXPECT_EQ(FindHotLetter(Items(), n, 'C'), 3);
  EXPECT_EQ(FindHotLetter(Items(), n, 'A'), 0);  // items without "%" have none
}

TEST(LetterJump, TitlesChooseByHotLetterElseMoveFromTheCurrentOne) {
  int n = int(kItems.size());
  const struct {
    int key, current, item;
    bool hot;
  } cases[] = {
      {'b', 1, 5, true},    // the hot letter wins over "Banana"'s first letter
      {'a', 1, 1, false},   // the current title itself when it begins with it
      {'a', 2, 4, false},
      {'a', 5, 1, false},   // round to the top
      {'z', 3, 0, false},
      {'!', 3, 0, false},
  };
  for (const auto& c : cases) {
    TitleJump j = JumpInTitles(Items(), n, c.key, c.current);
    EXPECT_EQ(j.item, c.item) << char(c.key) << c.current;
    EXPECT_EQ(j.hot, c.hot) << char(c.key) << c.current;
  }
}

TEST(LetterJump, ShiftJumpStartsAfterTheCurrentItemAndWraps) {
  int n = int(kItems.size());
  EXPECT_EQ(JumpPastCurrent(Items(), n, 'a', 1), 4);
  EXPECT_EQ(JumpPastCurrent(Items(), n, 'a', 4), 1);
  EXPECT_EQ(JumpPastCurrent(Items(), n, 'b', 2), 5);  // "%B%erry" begins with B
  EXPECT_EQ(JumpPastCurrent(Items(), n, 'c', 3), 0);  // the only one is the current one
  EXPECT_EQ(JumpPastCurrent(Items(), n, '-', 1), 0);
}

}  // namespace
}  // namespace ql3
