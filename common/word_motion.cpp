// MoveByWord: word-wise cursor motion.
#include "word_motion.h"

#include <array>

#include "console.h"

namespace ql3 {
namespace {

// The word separators, in the program's order. This set has the apostrophe
// and "~" and lacks "+", unlike the transforms' delimiters.
constexpr char kSeparators[] = " ()[]{}=-_!@#$%^&*<>,.:;'`~?/\\|\"";
static_assert(sizeof(kSeparators) - 1 == 32);

struct CharClasses {
  std::array<bool, 256> separator{};
  std::array<bool, 256> letter{};
  CharClasses() {
    for (const char* s = kSeparators; *s != 0; ++s)
      separator[static_cast<unsigned char>(*s)] = true;
    for (int c = 'A'; c <= 'Z'; ++c)
      letter[static_cast<size_t>(c)] = letter[static_cast<size_t>(c + 32)] = true;
  }
};

const CharClasses& Classes() {
  static const CharClasses classes;  // built on the first call and kept
  return classes;
}

using Set = std::array<bool, 256>;

bool In(const Set& set, const std::string& text, int pos) {
  return set[static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)])];
}

// Last position at or before q (from the end when q lies beyond it), or 0.
int LastAtOrBefore(const Set& set, const std::string& text, int q) {
  int len = static_cast<int>(text.size());
  for (int p = q > len ? len : q; p >= 1; --p) {
    if (In(set, text, p)) return p;
  }
  return 0;
}

// First position at or after q, or 0.
int FirstAtOrAfter(const Set& set, const std::string& text, int q) {
  int len = static_cast<int>(text.size());
  for (int p = q < 1 ? 1 : q; p <= len; ++p) {
    if (In(set, text, p)) return p;
  }
  return 0;
}

int TrimmedLength(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
}

int WordLeft(const std::string& text, int p) {
  const CharClasses& cc = Classes();
  int b = LastAtOrBefore(cc.separator, text, p);
  if (b == 0) return 0;
  int c = LastAtOrBefore(cc.letter, text, b);
  if (c == 0) return 0;
  int d = LastAtOrBefore(cc.separator, text, c);
  if (d == 0) return 0;
  return FirstAtOrAfter(cc.letter, text, d);
}

int WordRight(const std::string& text, int p) {
  const CharClasses& cc = Classes();
  int b = FirstAtOrAfter(cc.separator, text, p);
  if (b == 0) return 0;
  int c = FirstAtOrAfter(cc.letter, text, b);
  return c != 0 ? c : TrimmedLength(text) + 1;
}

}  // namespace

void MoveByWord(int exitCode, int fieldCol, int& cursorCol, const std::string& text) {
  if (exitCode != key::kCtrlLeft && exitCode != key::kCtrlRight) return;
  int p = cursorCol - fieldCol + 1;
  int g = exitCode == key::kCtrlLeft ? WordLeft(text, p) : WordRight(text, p);
  if (g > 0) {
    cursorCol = fieldCol + g - 1;
  } else if (exitCode == key::kCtrlLeft) {
    cursorCol = 1;  // the editor clamps it onto the field's first cell
  }
}

}  // namespace ql3
