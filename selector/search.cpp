// Tag search: the prompt on the bottom row, the in-place search and the
// search window.
//
// The search moves every matching record to the front of the table, in
// file order, and notes in the index table where each one came from; the
// window then shows records 1 to the match count. Closing the window undoes
// the swaps in reverse order, so the table is exactly as before.
#include <utility>

#include "text_match.h"
#include "field_edit.h"
#include "selector.h"
#include "strutil.h"

namespace ql3 {

namespace {

void SwapRecords(TagTable& t, int a, int b) {
  if (a == b) return;
  std::swap_ranges(t.data.begin() + ptrdiff_t(a) * kTagWidth,
                   t.data.begin() + ptrdiff_t(a + 1) * kTagWidth,
                   t.data.begin() + ptrdiff_t(b) * kTagWidth);
}

// Moves the matches to the front; returns their number.
int RunSearch(Selector& s, int length) {
  SearchRules r = ReadSearchRules(std::string_view(s.searchField).substr(0, size_t(length)),
                                  s.Param(kWholeWordSearch) != 0);
  TagTable& t = s.tags;
  int matches = 0;
  for (int b = 1; b <= t.count; ++b) {
    if (!MatchesSearch(SearchLine(t.Record(b), r.foldCase), r)) continue;
    ++matches;
    SwapRecords(t, b, matches);
    t.index[size_t(matches)] = int16_t(b);
  }
  return matches;
}

// The prompt and the line editor; returns the exit key (Esc for a blank
// text) and the edited length.
int PromptForText(Selector& s, int& length) {
  int clears = s.keepSearchText ? 0 : -1;
  s.keepSearchText = false;
  int exitKey = PromptLine(s.con, "Search for: ", s.searchField, length,
                           PromptLook{s.colour[kPromptColor], clears, 0});
  if (length == 0) exitKey = key::kEsc;
  return exitKey;
}

void OpenSearchWindow(Selector& s, int matches) {
  s.savedCount = s.tags.count;
  s.savedCurrent = s.current;
  s.savedTop = s.top;
  s.savedTitle = s.tags.title;
  s.searchCount = matches;
  s.current = 1;
  s.top = 1;
  s.tags.count = matches;
  s.tags.title = std::string(matches >= 2 ? "Matches: " : "Match: ") + TrimRight(s.searchField);
  DrawBrowseScreen(s);
}

}  // namespace

void SearchTags(Selector& s) {
  if (s.fileListShown) return;
  if (s.searchCount > 0) CloseSearchWindow(s);
  RestoreCoveredTag(s);
  s.searchField = PadTo(s.searchField, kTagWidth);
  std::string before = s.searchField;

  int length = 0;
  int exitKey = PromptForText(s, length);
  bool cancelled = exitKey == key::kEsc || exitKey == kMouseSecondary;
  if (cancelled) {
    s.con.WaitRelease();
    s.searchField = before;
  }
  s.con.FillBox(s.con.Rows(), 1, s.con.Rows(), s.con.Cols(), s.colour[kWindowColor]);
  if (cancelled) return;

  int matches = RunSearch(s, length);
  if (matches == 0) {
    Message(s, " No matching tagline found ", 30);
    return;
  }
  Message(s, " " + NumberToText(matches) + " match" + (matches >= 2 ? "es" : "") + " found ", 27);
  OpenSearchWindow(s, matches);
}

void CloseSearchWindow(Selector& s) {
  if (s.searchCount <= 0) return;
  RestoreCoveredTag(s);
  TagTable& t = s.tags;
  for (int i = s.searchCount; i >= 1; --i) SwapRecords(t, i, t.index[size_t(i)]);
  s.searchCount = 0;
  t.count = s.savedCount;
  s.current = s.savedCurrent;
  s.top = s.savedTop;
  t.title = s.savedTitle;
  s.hotMarker = 0;
  if (!s.quitting) DrawBrowseScreen(s);
}

}  // namespace ql3
