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
int RunSearch(TagTable& t, const SearchWindow& w, int length, bool wholeWord) {
  SearchRules r = ReadSearchRules(std::string_view(w.field).substr(0, size_t(length)), wholeWord);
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
  int clears = s.search.keepText ? 0 : -1;
  s.search.keepText = false;
  int exitKey = PromptLine(s.con, "Search for: ", s.search.field, length,
                           PromptLook{s.Colour(kPromptColor), clears, 0});
  if (length == 0) exitKey = key::kEsc;
  return exitKey;
}

void OpenSearchWindow(Selector& s, int matches) {
  s.fullList = SaveView(s);
  s.search.matches = matches;
  s.mode = BrowseMode::kSearchWindow;
  s.current = 1;
  s.top = 1;
  s.tags.count = matches;
  s.tags.title = std::string(matches >= 2 ? "Matches: " : "Match: ") + TrimRight(s.search.field);
  DrawBrowseScreen(s);
}

}  // namespace

void SearchTags(Selector& s) {
  if (s.mode == BrowseMode::kFileList) return;
  CloseSearchWindow(s);
  RestoreCoveredTag(s);
  s.search.field = PadTo(s.search.field, kTagWidth);
  std::string before = s.search.field;

  int length = 0;
  int exitKey = PromptForText(s, length);
  bool cancelled = exitKey == key::kEsc || exitKey == kMouseSecondary;
  if (cancelled) {
    s.con.WaitRelease();
    s.search.field = before;
  }
  s.con.FillBox(s.con.Rows(), 1, s.con.Rows(), s.con.Cols(), s.Colour(kWindowColor));
  if (cancelled) return;

  int matches = RunSearch(s.tags, s.search, length, s.Param(kWholeWordSearch) != 0);
  if (matches == 0) {
    Message(s, " No matching tagline found ", 30);
    return;
  }
  Message(s, " " + NumberToText(matches) + " match" + (matches >= 2 ? "es" : "") + " found ", 27);
  OpenSearchWindow(s, matches);
}

void CloseSearchWindow(Selector& s) {
  if (s.search.matches <= 0) return;
  RestoreCoveredTag(s);
  TagTable& t = s.tags;
  for (int i = s.search.matches; i >= 1; --i) SwapRecords(t, i, t.index[size_t(i)]);
  s.search.matches = 0;
  if (s.mode == BrowseMode::kSearchWindow) s.mode = BrowseMode::kTagList;
  if (s.InTransform()) s.transform.under = BrowseMode::kTagList;
  RestoreView(s, s.fullList);
  if (!s.quitting) DrawBrowseScreen(s);
}

}  // namespace ql3
