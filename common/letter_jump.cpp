// The letter jump of the lists: first letters and hot letters.
#include "letter_jump.h"

#include <string>

#include "strutil.h"
#include "tagfile.h"

namespace ql3 {

namespace {

// Only digits and capital letters jump; keys are folded before this test.
bool Jumpable(int k) { return (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z'); }

}  // namespace

int JumpLetter(int key) {
  int k = FoldUpper(key);
  return Jumpable(k) ? k : 0;
}

// Leading characters that cannot jump are skipped, so "  -3 items" gives '3'.
int FirstLetter(std::string_view text) {
  for (char ch : text) {
    int c = FoldUpper(static_cast<unsigned char>(ch));
    if (Jumpable(c)) return c;
  }
  return 0;
}

// Items count from 1: the search runs from `from` to the end, then wraps from 1 up to wrapTo,
// giving 0 when nothing matches.
int FindFirstLetter(const ItemText& item, int count, int letter, int from, int wrapTo) {
  for (int i = from; i <= count; ++i)
    if (FirstLetter(item(i)) == letter) return i;
  for (int i = 1; i <= wrapTo && i <= count; ++i)
    if (FirstLetter(item(i)) == letter) return i;
  return 0;
}

int FindHotLetter(const ItemText& item, int count, int key) {
  int k = FoldUpper(key);
  for (int i = 1; i <= count; ++i) {
    char hot = HotLetter(std::string(item(i)));
    if (hot != '\0' && static_cast<unsigned char>(hot) == k) return i;
  }
  return 0;
}

TitleJump JumpInTitles(const ItemText& item, int count, int key, int current) {
  // A hot letter anywhere beats first letters; the first-letter search starts at the current item
  // itself.
  if (int hot = FindHotLetter(item, count, key)) return {hot, true};
  int letter = JumpLetter(key);
  if (letter == 0) return {};
  return {FindFirstLetter(item, count, letter, current, current - 1), false};
}

int JumpPastCurrent(const ItemText& item, int count, int key, int current) {
  int letter = JumpLetter(key);
  // Starting past the current item lets a repeated key move on; with five items, current 3 and
  // only item 3 matching, this gives 0.
  return letter == 0 ? 0 : FindFirstLetter(item, count, letter, current + 1, current - 1);
}

}  // namespace ql3
