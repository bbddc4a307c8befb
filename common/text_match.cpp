// Text matching for the tagline searches: prefixes and the whole-word test.
#include "text_match.h"

#include "strutil.h"

namespace ql3 {

// Only one prefix is read: "~Cat" with a default of true turns folding off, flips whole-word to
// false and searches "Cat".
SearchRules ReadSearchRules(std::string_view searchText, bool wholeWordDefault) {
  SearchRules r;
  r.text = std::string(searchText);
  r.wholeWord = wholeWordDefault;
  if (!r.text.empty()) {
    char p = r.text[0];
    if (p == '^' || p == '`' || p == '~') {
      if (p != '^') r.foldCase = false;
      if (p != '`') r.wholeWord = !r.wholeWord;
      r.text.erase(0, 1);
    }
  }
  // Folding after the prefix is stripped keeps the text comparable with lines SearchLine
  // upper-cased the same way.
  if (r.foldCase) r.text = UpperCase(r.text);
  return r;
}

std::string SearchLine(std::string_view record, bool foldCase) {
  // The two-character set strips NULs as well as blanks.
  size_t end = record.find_last_not_of(std::string_view(" \0", 2));
  std::string line = end == std::string_view::npos ? std::string() : std::string(record.substr(0, end + 1));
  return foldCase ? UpperCase(line) : line;
}

bool MatchesSearch(const std::string& line, const SearchRules& rules) {
  int p = Find(line, rules.text);
  if (p == 0) return false;
  if (!rules.wholeWord) return true;
  int last = p + int(rules.text.size()) - 1;  // position of the occurrence's last character
  // Find's result counts from 1, 0 when absent: in "THE CAT." p is 5, last is 7, and line[3] and
  // line[7] are the blank and the dot around it.
  bool startOk = p == 1 || IsDelimiter(line[size_t(p - 2)]);
  bool endOk = last == int(line.size()) || IsDelimiter(line[size_t(last)]);
  return startOk && endOk;
}

}  // namespace ql3
