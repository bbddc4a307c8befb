// What the find and the new-file name are decided by: the search over a
// window's taglines and the file-name rule.
#include "editing.h"

#include <gtest/gtest.h>

namespace ql3 {
namespace {

TEST(MaintFind, PrefixesWholeWordsPaddingAndTheWrap) {
  TagWindow w;
  for (const char* t : {"concat cat", "the catalog", "Cat", "cat-like", "a dog"}) w.Append(t);
  struct Case {
    const char* search;
    bool wholeWordDefault;
    int current, found;
  } cases[] = {
      {"cat", false, 1, 2},    // letters anywhere; the current one is skipped
      {"cat", true, 1, 3},     // a word at both ends of its line
      {"^cat", false, 1, 3},   // ^ turns whole words on
      {"^cat", true, 1, 2},    // ... and off
      {"cat", true, 5, 3},     // wraps past the last
      {"`cat", false, 3, 4},   // exact case: "Cat" is not "cat"
      {"~Cat", false, 4, 3},   // exact case and whole words
      {"~cat", false, 4, 0},   // "concat cat": only the first occurrence counts
      {"dog", false, 5, 0},    // only the current one matches
      {"A DOG", false, 1, 5},  // case folded
      {" cat-", true, 5, 0},   // blanks are part of the search text
      {"^", false, 1, 2},      // a prefix alone searches for nothing: every line
  };
  for (const auto& c : cases) {
    SearchRules r = ReadSearchRules(c.search, c.wholeWordDefault);
    EXPECT_EQ(FindNextMatch(w, c.current, r), c.found) << c.search << " from " << c.current;
  }
  TagWindow one;
  one.Append("cat");
  EXPECT_EQ(FindNextMatch(one, 1, ReadSearchRules("cat", false)), 0);
  std::string fifty(50, 'x');
  w.Append(fifty);
  EXPECT_EQ(FindNextMatch(w, 1, ReadSearchRules(fifty, true)), 6);
}

TEST(MaintNewFile, NameRule) {
  for (const char* ok : {"A.TAG", "MYTAGS.TAG", "12345678.TAG", "A-B_C!.TAG", "\x90T\xE9.TAG"})
    EXPECT_TRUE(ValidTagFileName(ok)) << ok;
  for (const char* bad : {".TAG", "123456789.TAG", "A.B.TAG", "A B.TAG", " A.TAG", "A\x01.TAG",
                          "A\x7F.TAG", "A\".TAG", "A/.TAG", "A\\.TAG", "A:.TAG", "A[.TAG", "A].TAG",
                          "A*.TAG", "A+.TAG", "A,.TAG", "A;.TAG", "A<.TAG", "A=.TAG", "A>.TAG",
                          "A?.TAG", "A|.TAG"})
    EXPECT_FALSE(ValidTagFileName(bad)) << bad;
}

TEST(MaintNewFile, CreationLine) {
  DateTime at;
  at.year = 2026, at.month = 3, at.day = 7, at.hour = 9, at.minute = 5, at.second = 1;
  EXPECT_EQ(CreationLine("MYTAGS.TAG", at), "MYTAGS.TAG created on 03-07-2026 at 09:05:01");
}

}  // namespace
}  // namespace ql3
