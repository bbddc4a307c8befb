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

}  // namespace
}  // namespace ql3
