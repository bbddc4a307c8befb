// Duplicate marking: the taglines of one window whose text the other holds.
#include <unordered_set>

#include "strutil.h"
#include "tagwindow.h"

namespace ql3 {

namespace {

// Taglines that show alike are the same only when neither holds characters
// shown as the stand-in, or both hold the same ones: "5 €" is no duplicate
// of "5 ₹", and deleting it as one would lose it.
bool SameTagline(const TagWindow& a, const TagWindow& b, const std::string& text) {
  const KeptLine* ka = a.kept.Find(text);
  const KeptLine* kb = b.kept.Find(text);
  if ((ka == nullptr || !ka->foreign) && (kb == nullptr || !kb->foreign)) return true;
  return ka != nullptr && kb != nullptr && ka->bytes == kb->bytes;
}

}  // namespace

int MarkDuplicates(TagWindow& w, const TagWindow& other) {
  std::unordered_set<std::string> texts;
  texts.reserve(size_t(other.count) * 2);
  for (int i = 1; i <= other.count; ++i) texts.insert(other.Text(i));
  int found = 0;
  for (int i = 1; i <= w.count; ++i) {
    const std::string text = w.Text(i);
    if (texts.count(text) == 0 || !SameTagline(w, other, text)) continue;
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
