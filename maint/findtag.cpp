// Finding a tagline by a search string: the prompt, the prefix characters,
// the whole-word test on the first occurrence, and the wrap from the
// current tagline.
#include "editing.h"
#include "strutil.h"

namespace ql3 {

int FindNextMatch(const TagWindow& w, int current, const SearchRules& rules) {
  for (int step = 1; step < w.count; ++step) {
    int i = (current - 1 + step) % w.count + 1;
    // A blank on both sides: a word at either end stands between separators.
    std::string line = " " + SearchLine(w.Field(i), rules.foldCase) + " ";
    if (MatchesSearch(line, rules)) return i;
  }
  return 0;
}

void FindTagline(Maint& m, bool again) {
  if (!again) {
    EditResult r = PromptLine(m, "Search string: ", PadTo(m.searchString, 50));
    m.con.WaitRelease();
    bool cancelled = r.exitKey == key::kEsc || r.exitKey == kMouseSecondary;
    if (cancelled || r.length == 0) return;
    m.searchString = r.field.substr(0, size_t(r.length));
  }
  if (m.searchString.empty()) {
    Message(m, " No search argument specified ", 24);
    return;
  }
  SearchRules rules = ReadSearchRules(m.searchString, m.Param(kWholeWordSearch) != 0);
  TagWindow& w = m.Active();
  int hit = FindNextMatch(w, m.view.current, rules);
  if (hit == 0) {
    Message(m, " No matching taglines found ", 24);
    return;
  }
  m.view.current = hit;
  BringIntoView(m.view, hit, w.count);
  m.redraw = true;
}

}  // namespace ql3
