// Stand-in for the shared letter jump until it reaches common/.
#include "letter_jump.h"

namespace ql3 {

namespace {
// Only ASCII lowercase letters are folded.
int Up(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
bool Jumpable(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }
// Returns the first letter or digit in the text, upper-cased, or 0 when there is none.
int First(std::string_view t) {
  for (char ch : t)
    if (Jumpable(Up(static_cast<unsigned char>(ch)))) return Up(static_cast<unsigned char>(ch));
  return 0;
}
}  // namespace

int JumpLetter(int key) { return Jumpable(Up(key)) ? Up(key) : 0; }

// It searches from `from` to the end, then wraps to items 1 through wrapTo, and gives 0 when
// nothing matches.
int FindFirstLetter(const ItemText& item, int count, int letter, int from, int wrapTo) {
  for (int i = from; i <= count; ++i)
    if (First(item(i)) == letter) return i;
  for (int i = 1; i <= wrapTo && i <= count; ++i)
    if (First(item(i)) == letter) return i;
  return 0;
}

int FindHotLetter(const ItemText& item, int count, int key) {
  for (int i = 1; i <= count; ++i) {
    std::string_view t = item(i);
    // Only the character right after the first '%' is compared, ignoring case; a '%' at the very
    // end never matches.
    size_t p = t.find('%');
    if (p != std::string_view::npos && p + 1 < t.size() && Up(static_cast<unsigned char>(t[p + 1])) == Up(key))
      return i;
  }
  return 0;
}

}  // namespace ql3
