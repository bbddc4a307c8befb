// Taglines kept as they were read, through edits and copies between the
// windows: each file is written in its own encoding, and no character a
// file could not hold is ever dropped on the way.
#include <unordered_set>

#include "tagwindow.h"
#include "textcode.h"

namespace ql3 {

namespace {

std::string KeyOf(const TagWindow& w, int i) {
  return KeptLines::RecordKey(w.Field(i));
}

}  // namespace

bool HoldsStandIn(const TagWindow& w, int i) {
  return i >= 1 && i <= w.count && w.kept.IsForeign(KeyOf(w, i));
}

std::string KeptCopyRefusal(const TagWindow& src, const TagWindow& dst, bool move) {
  const std::string nothing = move ? " - nothing moved " : " - nothing copied ";
  const std::string name = " " + ShownName(dst.fileName);
  std::unordered_set<std::string> dstTexts;  // filled when first needed
  for (int i = 1; i <= src.count; ++i) {
    if (!src.Marked(i)) continue;
    const std::string key = KeyOf(src, i);
    const KeptLine* from = src.kept.Find(key);
    const KeptLine* to = dst.form.Utf8() ? dst.kept.Find(key) : nullptr;
    if (from == nullptr) {
      // A plain tagline would be written as the other one.
      if (to != nullptr) return name + " has a tagline that shows alike" + nothing;
      continue;
    }
    if (!dst.form.Utf8()) {
      if (from->foreign) return name + " cannot hold characters shown as \xB1" + nothing;
      continue;  // it has a code page 437 spelling
    }
    if (to != nullptr) {
      if (to->bytes != from->bytes) return name + " has a tagline that shows alike" + nothing;
      continue;
    }
    if (dstTexts.empty())
      for (int j = 1; j <= dst.count; ++j) dstTexts.insert(KeyOf(dst, j));
    if (dstTexts.count(key) != 0) return name + " has a tagline that shows alike" + nothing;
  }
  return "";
}

void CarryKeptLines(const TagWindow& src, TagWindow& dst) {
  if (!dst.form.Utf8() || src.kept.Empty()) return;
  for (int i = 1; i <= src.count; ++i) {
    if (!src.Marked(i)) continue;
    const std::string key = KeyOf(src, i);
    if (const KeptLine* k = src.kept.Find(key)) dst.kept.Adopt(key, *k);
  }
}

}  // namespace ql3
