// Duplicate marking: the taglines of one window whose text the other holds.
#include <unordered_set>

#include "strutil.h"
#include "tagwindow.h"

namespace ql3 {

int MarkDuplicates(TagWindow& w, const TagWindow& other) {
  std::unordered_set<std::string> texts;
  texts.reserve(size_t(other.count) * 2);
  for (int i = 1; i <= other.count; ++i) texts.insert(other.Text(i));
  int found = 0;
  for (int i = 1; i <= w.count; ++i) {
    if (texts.count(w.Text(i)) == 0) continue;
    ++found;
    if (!w.Marked(i)) {
      w.SetMark(i, true);
      ++w.markCount;
    }
  }
  return found;
}

std::string DuplicatesText(int n) {
  return (n == 0 ? std::string("No") : NumberToText(n)) + " duplicate tagline" + (n == 1 ? "" : "s") +
         " found ";
}

}  // namespace ql3
