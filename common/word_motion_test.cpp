#include "word_motion.h"

#include <gtest/gtest.h>

#include "console.h"
#include "strutil.h"

namespace ql3 {
namespace {

// Field at screen column 11; positions below are 1-based inside the text.
constexpr int kField = 11;

struct Move {
  const char* text;
  int width;  // the field, padded with blanks
  int exitCode;
  int from;  // cursor position in the text
  int want;  // cursor position after the move (absolute column 1 when 0)
};

TEST(WordMotion, Moves) {
  const Move moves[] = {
      {"aa bb cc", 8, key::kCtrlLeft, 8, 4},  // from cc to the first b
      {"aa bb cc", 8, key::kCtrlLeft, 7, 4},
      {"aa bb cc", 8, key::kCtrlLeft, 4, 0},        // again: to the first cell
      {"hello world", 11, key::kCtrlLeft, 7, 0},    // from the w
      {"hello world", 50, key::kCtrlRight, 1, 7},   // from the h to the w
      {"hello world", 50, key::kCtrlRight, 7, 12},  // to the cell after the d
      {"hello world", 11, key::kCtrlRight, 7, 7},   // no separator after: stays
      {"ab 12cd", 7, key::kCtrlRight, 1, 6},        // digits are not letters
      {"it's here", 9, key::kCtrlRight, 1, 4},      // the apostrophe separates
      {"a+b c", 5, key::kCtrlRight, 1, 5},          // "+" does not
      {"x~y", 3, key::kCtrlRight, 1, 3},
      {"foo(bar)", 8, key::kCtrlLeft, 8, 5},  // from the ")" back into bar
      {"one, two", 8, key::kCtrlLeft, 8, 0},  // first word: to the first cell
      {"a b c d", 7, key::kCtrlLeft, 7, 5},
      {"one two", 7, key::kCtrlRight, 50, 50},  // beyond the text: stays
      {"one two", 7, key::kCtrlLeft, 50, 0},    // beyond the text: from its end
  };
  for (const Move& m : moves) {
    std::string text = PadTo(m.text, size_t(m.width));
    int cursor = kField + m.from - 1;
    MoveByWord(m.exitCode, kField, cursor, text);
    int want = m.want == 0 ? 1 : kField + m.want - 1;
    EXPECT_EQ(cursor, want) << '"' << m.text << "\" " << m.exitCode << " from " << m.from;
  }
}

TEST(WordMotion, OtherExitCodesLeaveTheCursor) {
  for (int code : {13, 27, key::kLeft, key::kRight, key::kCtrlEnd, 1000}) {
    int cursor = 15;
    MoveByWord(code, kField, cursor, "aa bb cc");
    EXPECT_EQ(cursor, 15) << code;
  }
}

TEST(WordMotion, EmptyTextAndStrayCursor) {
  int cursor = 5;
  MoveByWord(key::kCtrlRight, kField, cursor, "");
  EXPECT_EQ(cursor, 5);
  MoveByWord(key::kCtrlLeft, kField, cursor, "");
  EXPECT_EQ(cursor, 1);
  cursor = -40;  // far left of the field
  MoveByWord(key::kCtrlRight, kField, cursor, "ab cd");
  EXPECT_EQ(cursor, kField + 3);
}

}  // namespace
}  // namespace ql3
