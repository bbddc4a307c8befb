// Text matching for the tagline searches: the word separators, the search
// text's prefix characters and the first-occurrence whole-word test.
#pragma once

#include <string>
#include <string_view>

namespace ql3 {

// The word separators: whole-word search and the text transforms split words
// at these characters.
inline constexpr std::string_view DelimiterSet = "` -_=+!?*$#@^%&{}[]();:\\/|><.,\"";
static_assert(DelimiterSet.size() == 31);

inline bool IsDelimiter(char c) { return DelimiterSet.find(c) != std::string_view::npos; }

// What a search looks for and how.
struct SearchRules {
  std::string text;  // upper-cased when foldCase
  bool foldCase = true;
  bool wholeWord = false;
};

// The rules of a search text. A first character ^ flips whole-word matching,
// ` switches case folding off, ~ does both; the prefix is not searched for.
SearchRules ReadSearchRules(std::string_view searchText, bool wholeWordDefault);

// A record as it is matched: trailing blanks and NULs removed, upper-cased
// when the search folds case.
std::string SearchLine(std::string_view record, bool foldCase);

// True when `line` holds the search text and, for whole-word matching, its
// first occurrence stands between separators (the line's ends count as
// separators). Only the first occurrence is tested.
bool MatchesSearch(const std::string& line, const SearchRules& rules);

}  // namespace ql3
