// ql3maint's two sorts. Each line of the input is a tagline (its first byte
// odd: marked); the last byte picks the current one. After either sort the
// window holds the same taglines with the same marks, in order of their
// keys; the highlight is on the first tagline with the text that was
// current; and the smart key of a plain ASCII text is the text in capitals
// from its first letter on.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "strutil.h"
#include "tagwindow.h"

namespace {

using ql3::fuzz::Check;

std::string Padded(std::string_view text) {
  std::string s(text.substr(0, std::min(text.size(), size_t(ql3::kTextWidth))));
  s.resize(size_t(ql3::kTextWidth), ' ');
  return s;
}

// The key comparison: a-z as A-Z, then unsigned codes.
std::string Folded(std::string key) {
  for (char& c : key) c = ql3::FoldUpper(c);
  return key;
}

// The smart key of a text of ASCII characters, written plainly.
std::string AsciiSmartKey(std::string_view text) {
  std::string t = Folded(std::string(text));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  size_t first = t.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (first != std::string::npos) t.erase(0, first);
  return Padded(t);
}

std::vector<std::pair<std::string, bool>> Slots(const ql3::TagWindow& w) {
  std::vector<std::pair<std::string, bool>> out;
  for (int i = 1; i <= w.count; ++i) out.emplace_back(std::string(w.Field(i)), w.Marked(i));
  return out;
}

void CheckSorted(const ql3::TagWindow& w, bool smart) {
  std::string prev;
  for (int i = 1; i <= w.count; ++i) {
    std::string key = Folded(smart ? ql3::SmartKey(w.Field(i)) : std::string(w.Field(i)));
    Check(key.size() == size_t(ql3::kTextWidth), "a key is not 50 characters");
    Check(i == 1 || std::memcmp(prev.data(), key.data(), key.size()) <= 0, "out of order",
          prev + " > " + key);
    prev = key;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data), size - 1);
  const uint8_t pick = data[size - 1];

  ql3::TagWindow w;
  size_t start = 0;
  while (start < input.size() && w.count < ql3::kSlotCount) {
    size_t end = std::min(input.find('\n', start), input.size());
    std::string_view line(input.data() + start, end - start);
    start = end + 1;
    bool mark = !line.empty() && (uint8_t(line[0]) & 1);
    if (!line.empty()) line.remove_prefix(1);
    line = line.substr(0, std::min(line.size(), size_t(ql3::kTextWidth)));
    w.Append(line);
    if (mark) {
      w.SetMark(w.count, true);
      ++w.markCount;
    }
    bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return uint8_t(c) < 128; });
    if (ascii)
      Check(ql3::SmartKey(Padded(line)) == AsciiSmartKey(line), "smart key of an ASCII text",
            std::string(line));
  }
  if (w.count == 0) return 0;

  auto before = Slots(w);
  std::sort(before.begin(), before.end());
  for (bool smart : {false, true}) {
    ql3::ListView v;
    v.current = 1 + pick % w.count;
    const std::string was(w.Field(v.current));
    const int marks = w.markCount;
    smart ? ql3::SmartSort(w, v) : ql3::StandardSort(w, v);
    auto after = Slots(w);
    std::sort(after.begin(), after.end());
    Check(after == before, "taglines or marks changed");
    Check(w.markCount == marks, "mark count changed");
    Check(w.changed, "the window is not marked changed");
    CheckSorted(w, smart);
    Check(v.current >= 1 && v.current <= w.count, "highlight outside the list");
    Check(w.Field(v.current) == was, "highlight on another text");
    for (int i = 1; i < v.current; ++i) Check(w.Field(i) != was, "highlight not on the first of equals");
    Check(v.top >= 1 && v.current >= v.top && v.current < v.top + v.visible,
          "highlight out of view");
  }
  return 0;
}
