/*
 * Checks how a search text's prefix sets case folding and whole-word matching, and how cleaned
 * records match, with whole-word testing only the first occurrence.
 */
#include "text_match.h"

#include <gtest/gtest.h>

namespace ql3 {
namespace {

TEST(TextMatch, PrefixesSetTheRules) {
  struct Case {
    const char* text;
    bool wholeDefault;
    const char* searched;
    bool fold, whole;
  };
  // The ^ prefix flips the default rather than setting it, so with a default of true whole-word
  // ends off.
  const Case cases[] = {
      {"cat", false, "CAT", true, false},  {"^cat", false, "CAT", true, true},
      {"^cat", true, "CAT", true, false},  {"`Cat", false, "Cat", false, false},
      {"~Cat", false, "Cat", false, true}, {"~Cat", true, "Cat", false, false},
      {"", true, "", true, true},
  };
  for (const Case& c : cases) {
    SearchRules r = ReadSearchRules(c.text, c.wholeDefault);
    EXPECT_EQ(r.text, c.searched) << c.text;
    EXPECT_EQ(r.foldCase, c.fold) << c.text;
    EXPECT_EQ(r.wholeWord, c.whole) << c.text;
  }
}

TEST(TextMatch, WholeWordTestsOnlyTheFirstOccurrence) {
  SearchRules whole{"CAT", true, true};
  SearchRules part{"CAT", true, false};
  struct Case {
    const char* record;
    bool wholeMatch, partMatch;
  };
  // The catalog record fails whole-word though a later "cat" stands alone, since only the first
  // occurrence is tested.
  const Case cases[] = {
      {"cat", true, true},                    // the line's ends count as separators
      {"The cat.", true, true},               // a separator after
      {"catalog", false, true},               // inside a longer word
      {"catalog of the cat", false, true},    // first occurrence inside a word
      {"(cat)   ", true, true},               // trailing blanks go
      {"dog", false, false},
  };
  for (const Case& c : cases) {
    std::string line = SearchLine(c.record, true);
    EXPECT_EQ(MatchesSearch(line, whole), c.wholeMatch) << c.record;
    EXPECT_EQ(MatchesSearch(line, part), c.partMatch) << c.record;
  }
  // The ` prefix keeps case, so only a line with the same capital matches.
  SearchRules exact = ReadSearchRules("`Cat", false);
  EXPECT_FALSE(MatchesSearch(SearchLine("a cat", exact.foldCase), exact));
  EXPECT_TRUE(MatchesSearch(SearchLine("a Cat", exact.foldCase), exact));
  // An explicit length keeps the NULs in the view; blanks and NULs mixed at the end are all
  // stripped.
  EXPECT_EQ(SearchLine(std::string_view("ab \0 \0", 6), false), "ab");
}

}  // namespace
}  // namespace ql3
