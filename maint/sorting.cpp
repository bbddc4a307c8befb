// The standard sort (by text) and the smart sort (by a folded text in which
// accented and look-alike characters count as their base letters and what
// comes before the first letter is ignored).
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "strutil.h"
#include "tagwindow.h"

namespace ql3 {

namespace {

// (character, base letter) pairs; exactly these characters are folded.
constexpr unsigned char kFoldPairs[] =
    "\x85" "A" "\x86" "A" "\x91" "A" "\xA0" "A" "\xA6" "A" "\x8E" "A" "\x92" "A" "\x8F" "A"
    "\xE1" "B"
    "\x80" "C" "\x9B" "C" "\x87" "C"
    "\xEB" "D"
    "\x82" "E" "\x88" "E" "\x89" "E" "\x8A" "E" "\x90" "E" "\xE4" "E" "\xEE" "E"
    "\x9F" "F"
    "\xE2" "G"
    "\x8B" "I" "\x8C" "I" "\x8D" "I" "\xA1" "I"
    "\x9C" "L"
    "\xA4" "N" "\xFC" "N" "\xA5" "N"
    "\x93" "O" "\x94" "O" "\x95" "O" "\xA2" "O" "\xA7" "O" "\xEA" "O"
    "\xE3" "P" "\x9E" "P"
    "\x81" "U" "\x96" "U" "\x97" "U" "\xA3" "U" "\x9A" "U"
    "\x98" "Y" "\x9D" "Y";
static_assert(sizeof(kFoldPairs) == 91, "45 pairs");

const std::vector<std::pair<uint8_t, uint8_t>>& FoldTable() {
  static const auto table = [] {
    std::vector<std::pair<uint8_t, uint8_t>> t;
    for (size_t i = 0; i + 1 < sizeof(kFoldPairs); i += 2) t.emplace_back(kFoldPairs[i], kFoldPairs[i + 1]);
    return t;
  }();
  return table;
}

// Puts the slots in the order of `keys` (50 characters per slot, one after
// another), marks travelling with their taglines, and the highlight back on
// the tagline that was current. The keys are folded once (a-z as A-Z), so
// the comparisons are plain byte comparisons.
void Reorder(TagWindow& w, ListView& v, std::string keys) {
  if (w.count < 1) return;
  std::string was(w.Field(std::clamp(v.current, 1, w.count)));
  for (char& c : keys) c = FoldUpper(c);
  std::vector<int> order(size_t(w.count));
  std::iota(order.begin(), order.end(), 0);
  const char* k = keys.data();
  std::sort(order.begin(), order.end(), [k](int a, int b) {
    return std::memcmp(k + size_t(a) * kTextWidth, k + size_t(b) * kTextWidth, kTextWidth) < 0;
  });
  std::string sorted;
  sorted.reserve(w.records.size());
  for (int i : order) sorted.append(w.records, size_t(i) * kRecordWidth, kRecordWidth);
  w.records = std::move(sorted);
  w.changed = true;
  v.current = 0;
  for (int i = 1; i <= w.count && v.current == 0; ++i)
    if (w.Field(i) == was) v.current = i;
  if (v.current == 0) v.current = v.top = 1;
  BringIntoView(v, v.current, w.count);
}

}  // namespace

std::string SmartKey(std::string_view text) {
  std::string key = Translate(TrimRight(std::string(text)), FoldTable());
  size_t first = key.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (first != std::string::npos) key.erase(0, first);
  return PadTo(key, kTextWidth);
}

void StandardSort(TagWindow& w, ListView& v) {
  std::string keys;
  keys.reserve(size_t(w.count) * kTextWidth);
  for (int i = 1; i <= w.count; ++i) keys += w.Field(i);
  Reorder(w, v, std::move(keys));
}

void SmartSort(TagWindow& w, ListView& v) {
  std::string keys;
  keys.reserve(size_t(w.count) * kTextWidth);
  for (int i = 1; i <= w.count; ++i) keys += SmartKey(w.Field(i));
  Reorder(w, v, std::move(keys));
}

}  // namespace ql3
