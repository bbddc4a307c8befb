// Copy and move of marked taglines to the other window, move within the
// window, and delete.
#include <algorithm>

#include "strutil.h"
#include "tagwindow.h"

namespace ql3 {

namespace {

constexpr size_t kW = kRecordWidth;

// The first slot whose text equals `text`; 0 when none does.
int FindText(const TagWindow& w, std::string_view field) {
  // Compares whole 50-character fields, blanks included. The first match wins, so among equal
  // texts the earliest one is found.
  for (int i = 1; i <= w.count; ++i)
    if (w.Field(i) == field) return i;
  return 0;
}

// Takes the marked slots out, keeping their order; the list closes up.
std::string TakeMarked(TagWindow& w) {
  // Marked slots go to `taken` and the rest to `kept`, both in list order. The taken slots keep
  // their mark glyph. markCount is left to the caller.
  std::string taken, kept;
  taken.reserve(size_t(w.markCount) * kW);
  kept.reserve(w.records.size());
  for (int i = 1; i <= w.count; ++i)
    (w.Marked(i) ? taken : kept).append(w.records, size_t(i - 1) * kW, kW);
  w.records = std::move(kept);
  w.count = int(w.records.size() / kW);
  return taken;
}

}  // namespace

int CopyMarked(const TagWindow& src, TagWindow& dst) {
  int n = src.markCount;
  // Refused before anything changes, so a full destination stays as it was.
  if (n > kSlotCount - dst.count) return -1;
  // Clamping turns a saved item past the end into an append at count + 1.
  int pos = dst.positioned ? std::clamp(dst.savedCurrent, 1, dst.count + 1) : dst.count + 1;
  std::string block;
  block.reserve(size_t(n) * kW);
  for (int i = 1; i <= src.count; ++i)
    if (src.Marked(i)) block.append(src.records, size_t(i - 1) * kW, kW);
  n = int(block.size() / kW);
  dst.records.insert(size_t(pos - 1) * kW, block);
  dst.count += n;
  // The copied slots carry their marks, so the destination's mark count grows by n.
  dst.markCount += n;
  dst.savedCurrent = pos;
  dst.changed = true;
  return n;
}

void DeleteMarked(TagWindow& w, ListView& v) {
  w.changed = true;
  // When every item is marked, nothing would be left, so the list becomes the single placeholder.
  if (w.markCount >= w.count) {
    w.Placeholder();
    v.current = v.top = 1;
    return;
  }
  int anchor = 0;
  // The anchor is the nearest unmarked item at or above the highlight, or else the first unmarked
  // one below it. One must exist, because not all items are marked.
  for (int i = std::min(v.current, w.count); i >= 1 && anchor == 0; --i)
    if (!w.Marked(i)) anchor = i;
  for (int i = v.current + 1; i <= w.count && anchor == 0; ++i)
    if (!w.Marked(i)) anchor = i;
  // Taken by text before TakeMarked shifts the slots. FindText then gives the first slot with that
  // text, which may be an earlier equal one.
  std::string field(w.Field(anchor));
  TakeMarked(w);
  w.markCount = 0;
  v.current = std::max(1, FindText(w, field));
  BringIntoView(v, v.current, w.count);
}

bool MoveMarkedHere(TagWindow& w, ListView& v) {
  if (w.Marked(v.current)) return false;
  std::string field(w.Field(v.current));
  // The moved slots stay marked and markCount is unchanged. Only their place changes.
  std::string taken = TakeMarked(w);
  // The current item was unmarked, so its text is still in the list. The block goes in front of
  // its first occurrence.
  int at = FindText(w, field);
  if (at == 0) {
    at = 1;
    v.top = 1;
  }
  v.current = at;
  w.records.insert(size_t(at - 1) * kW, taken);
  w.count = int(w.records.size() / kW);
  w.changed = true;
  BringIntoView(v, v.current, w.count);
  return true;
}

std::string CopiedText(int n, bool move) {
  return NumberToText(n) + " tagline" + (n > 1 ? "s" : "") + (move ? " moved" : " copied");
}

std::string ConfirmDeleteText(int n) {
  return " Confirm deletion of" + NumberToText(n) + " tagline" + (n > 1 ? "s" : "") + " Y/[N]? ";
}

}  // namespace ql3
