// Text services shared by the three programs.
#include "strutil.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace ql3 {

namespace {

// Letters are compared after FoldUpper, so 'a' equals 'A', while accented CP437 bytes must match
// exactly.
bool SameFolded(char a, char b) { return FoldUpper(a) == FoldUpper(b); }

// Whether `pat` matches `text` at 0-based index `at`, letters folded and
// "?" matching any one character. The caller makes sure it fits.
bool MatchesAt(const std::string& text, size_t at, const std::string& pat) {
  // There is no bounds check here: callers pass only an `at` where at + pat.size() fits in text.
  // An empty pattern matches at any index.
  for (size_t i = 0; i < pat.size(); ++i) {
    if (pat[i] != '?' && !SameFolded(pat[i], text[at + i])) return false;
  }
  return true;
}

// The 1-based position arithmetic below is done in int, so sizes are converted once here.
int Len(const std::string& s) { return static_cast<int>(s.size()); }

// A backwards start of -1 (or one beyond the end) means "from the end".
int BackStart(int start, const std::string& text) {
  // For a 5-character text: start -1 or 9 gives 5, start 3 stays 3, and start 0 stays 0, so a
  // backwards search from 0 finds nothing.
  return (start < 0 || start > Len(text)) ? Len(text) : start;
}

}  // namespace

std::string UpperCase(std::string s) {
  for (char& c : s) c = FoldUpper(c);
  return s;
}

std::string LowerCase(std::string s) {
  for (char& c : s) c = FoldLower(c);
  return s;
}

std::string TrimLeft(const std::string& s) {
  // Only blanks count here, not tabs. An empty or all-blank text yields "".
  size_t p = s.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(p);
}

std::string TrimRight(const std::string& s) {
  size_t p = s.find_last_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(0, p + 1);
}

std::string Trim(const std::string& s) { return TrimLeft(TrimRight(s)); }

std::string PadTo(const std::string& s, size_t width) {
  // The text is cut first and then padded: ("abcdef", 3) gives "abc" and ("abc", 5) gives "abc  ".
  std::string out = s.substr(0, std::min(s.size(), width));
  out.resize(width, ' ');
  return out;
}

std::string NumberToText(long n) {
  std::string digits = std::to_string(n);
  // The blank takes the place a minus sign takes, so both signs start with one sign column.
  return n < 0 ? digits : " " + digits;
}

int CharAt(const std::string& s, int pos) {
  // Positions are 1-based. The byte goes through unsigned char, so a real code is 0..255 and can
  // never be mistaken for -1.
  if (pos < 1 || pos > Len(s)) return -1;
  return static_cast<unsigned char>(s[pos - 1]);
}

bool SetCharAt(std::string& s, int pos, int code) {
  if (pos < 1 || pos > Len(s)) return false;
  s[pos - 1] = static_cast<char>(code);
  return true;
}

int Find(const std::string& text, const std::string& pat) {
  // An empty text gives 0 even for an empty pattern. For a non-empty text, find("") returns 0,
  // which becomes position 1.
  if (text.empty()) return 0;
  size_t p = text.find(pat);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int FindFolded(int start, const std::string& text, const std::string& pat) {
  if (start < 1) start = 1;
  // An empty pattern is found at the start itself while that lies inside the text: ("ab", start 3)
  // gives 0.
  if (pat.empty()) return start <= Len(text) ? start : 0;
  // The last start tried is where the pattern still fits: with a text of 5 and a pattern of 3, p
  // runs up to 3. A pattern longer than the text runs no iterations.
  for (int p = start; p + Len(pat) - 1 <= Len(text); ++p) {
    if (MatchesAt(text, static_cast<size_t>(p - 1), pat)) return p;
  }
  return 0;
}

int FindFoldedBack(int start, const std::string& text, const std::string& pat) {
  // The start is clipped so the pattern fits. For "bad bed bid" (11) and a 3-character pattern,
  // start -1 becomes 11 and then min(11, 9) = 9. A pattern longer than the text makes from below
  // 1, so the loop does not run.
  int from = std::min(BackStart(start, text), Len(text) - Len(pat) + 1);
  if (pat.empty()) return from;
  for (int p = from; p >= 1; --p) {
    if (MatchesAt(text, static_cast<size_t>(p - 1), pat)) return p;
  }
  return 0;
}

int CountFolded(const std::string& text, const std::string& pat) {
  // An empty pattern would be found at every start without moving on, so it counts as no match.
  if (pat.empty()) return 0;
  int count = 0;
  // Resuming at p + Len(pat) skips the matched characters: for "aaaa" and "AA" the matches are at
  // 1 and 3, giving 2, not 3.
  for (int p = FindFolded(1, text, pat); p > 0; p = FindFolded(p + Len(pat), text, pat)) ++count;
  return count;
}

int FindAny(int start, const std::string& text, const std::string& set) {
  if (start < 1) start = 1;
  for (int p = start; p <= Len(text); ++p) {
    if (set.find(text[p - 1]) != std::string::npos) return p;
  }
  return 0;
}

int FindAnyBack(int start, const std::string& text, const std::string& set) {
  // A single character always fits, so only the start needs clamping. Start 0 gives no iterations.
  for (int p = BackStart(start, text); p >= 1; --p) {
    if (set.find(text[p - 1]) != std::string::npos) return p;
  }
  return 0;
}

int FindAnyFolded(int start, const std::string& text, const std::string& set) {
  if (start < 1) start = 1;
  for (int p = start; p <= Len(text); ++p) {
    // Each text position is tried against the whole set before moving on, so the result is the
    // earliest position in the text, whatever the order of the set.
    for (char c : set) {
      if (SameFolded(c, text[p - 1])) return p;
    }
  }
  return 0;
}

void Reverse(std::string& s) { std::reverse(s.begin(), s.end()); }

std::string Translate(const std::string& s, const std::vector<std::pair<uint8_t, uint8_t>>& table) {
  std::array<int, 256> map;
  // -1 marks "no mapping", since every target is 0..255.
  map.fill(-1);
  for (const auto& [from, to] : table) {
    if (map[from] < 0) map[from] = to;  // the first pair for a character wins
  }
  std::string out = s;
  for (char& c : out) {
    int to = map[static_cast<unsigned char>(c)];
    // Only unmapped characters are folded, so a mapped result stays as the table gives it:
    // {'a','z'} turns "ab" into "zB".
    c = to >= 0 ? static_cast<char>(to) : FoldUpper(c);
  }
  return out;
}

std::string FieldParser::Next(const std::string& text) {
  while (pos_ < text.size() && (text[pos_] == ' ' || text[pos_] == '\t')) ++pos_;
  size_t end = text.find(delim_, pos_);
  if (end == std::string::npos) end = text.size();
  // Two delimiters in a row, or a call past the end, give an empty field.
  std::string field = pos_ < end ? text.substr(pos_, end - pos_) : std::string();
  // Moving one past the delimiter, clamped to the text's size, keeps later calls at the end, where
  // they return "".
  pos_ = std::min(end + 1, text.size());
  return field;
}

void Random::Seed(uint16_t s) {
  // Only the first state takes the seed. The other two go back to their starting values, so equal
  // seeds give equal sequences whatever was drawn before.
  s_[0] = s;
  s_[1] = 29447;
  s_[2] = 802;
}

int Random::Next(int n) {
  static constexpr uint32_t kMul[3] = {179, 183, 182};
  static constexpr uint32_t kMod[3] = {32771, 32779, 32783};
  // Each state takes one multiplicative step modulo its own modulus. A state of 0, as after
  // Seed(0), stays 0.
  for (int i = 0; i < 3; ++i) s_[i] = (s_[i] * kMul[i]) % kMod[i];
  uint32_t sum = (s_[0] + s_[1] + s_[2]) % 65536u;
  uint32_t range = static_cast<uint32_t>(n) + 1u;
  // The range n + 1 makes the result 0..n. For n = -1 the unsigned range wraps to 0 and the 16-bit
  // sum is returned whole.
  return static_cast<int>(range == 0 ? sum : sum % range);
}

Random& SystemRandom() {
  // The local static is created on first use and shared by every caller.
  static Random generator;
  return generator;
}

int CompareKeys(const char* a, const char* b, size_t len) {
  for (size_t i = 0; i < len; ++i) {
    // Folding happens before the unsigned conversion, so bytes 128 and up sort after ASCII, and
    // '_' (95) sorts after 'a' folded to 'A' (65).
    auto ca = static_cast<unsigned char>(FoldUpper(a[i]));
    auto cb = static_cast<unsigned char>(FoldUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

void SortRecords(char* records, size_t count, size_t recSize, size_t keyPos, size_t keyLen) {
  // Fewer than two records, or a key starting outside the record, leaves the records untouched.
  if (count < 2 || recSize == 0 || keyPos < 1 || keyPos > recSize) return;
  size_t keyOff = keyPos - 1;
  // The key is clipped to the record's end: with recSize 4 and keyPos 2 it spans at most 3 bytes.
  keyLen = std::min(keyLen, recSize - keyOff);
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  // Indices are sorted rather than records. std::sort is not stable, so records with equal keys
  // may come out in any order.
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    return CompareKeys(records + x * recSize + keyOff, records + y * recSize + keyOff, keyLen) < 0;
  });
  // Whole records are gathered into a separate buffer and copied back once, so no record is
  // overwritten before it is read.
  std::vector<char> sorted(count * recSize);
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(sorted.data() + i * recSize, records + order[i] * recSize, recSize);
  }
  std::memcpy(records, sorted.data(), sorted.size());
}

bool ValidPathName(const std::string& path) {
  static const std::string kForbidden = " \"/[]*+,;<=>?|";
  // An empty path or one over 64 characters is rejected: 64 A's pass and 65 fail.
  if (path.empty() || path.size() > 64) return false;
  size_t partStart = 0;
  int dots = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (static_cast<unsigned char>(c) < 32 || kForbidden.find(c) != std::string::npos) return false;
    if (c == ':') {
      char drive = FoldUpper(path[0]);
      // A colon may only sit at index 1 after a letter: "C:FUN.TAG" passes, while "AB:X" and
      // "1:\X" fail.
      if (i != 1 || drive < 'A' || drive > 'Z') return false;
      partStart = i + 1;  // a full stop may not follow the colon either
      dots = 0;
    } else if (c == '\\') {
      partStart = i + 1;
      dots = 0;
    } else if (c == '.') {
      // A full stop may not start a component, and each component allows at most one: ".TAG",
      // "C:\.TAG", "NAME.TAG.X" and "A\..\B" all fail.
      if (i == partStart || ++dots > 1) return false;
    }
  }
  // A path ending in a separator names no file: "A:" and "C:\TAGS\" fail.
  return path.back() != ':' && path.back() != '\\';
}

std::string ShortenPathToFit(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  size_t best = std::string::npos, bestLen = 0;
  for (size_t i = 0; i < text.size();) {
    // Words are split at single blanks; a double blank gives an empty word of length 0.
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    // The longest word containing '/' is chosen; of equal lengths the first wins.
    if (end - i > bestLen && text.substr(i, end - i).find('/') != std::string::npos) {
      best = i;
      bestLen = end - i;
    }
    i = end + 1;
  }
  size_t excess = text.size() - width;
  // The text is left as it is when it has no path, the path is under 4 characters, or removing
  // excess + 3 (room for "...") would leave nothing of the path.
  if (best == std::string::npos || bestLen < 4 || excess + 3 > bestLen) return text;
  std::string path = text.substr(best, bestLen);
  // Dropping excess + 3 characters from the path's left and adding "..." gives exactly `width`.
  // For the 52-character test message at width 40, excess is 12, so the 15 characters
  // "/home/someone/t" go.
  std::string kept = path.substr(excess + 3);
  return text.substr(0, best) + "..." + kept + text.substr(best + bestLen);
}

}  // namespace ql3
