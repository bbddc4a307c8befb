// The letter jump: a letter or digit moves the highlight to the next entry
// that begins with it; in the tag-file list a file's hot letter opens it.
#include "gadgets.h"
#include "tagfile.h"

namespace ql3 {

namespace {

bool Jumpable(int k) { return (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z'); }

// The first character of a record that, upper-cased, is a digit or a letter.
int FirstLetter(const std::string& record) {
  for (char ch : record) {
    int c = FoldUpper(static_cast<unsigned char>(ch));
    if (Jumpable(c)) return c;
  }
  return 0;
}

// Searches from `start` to the end, then from the first entry up to
// `wrapEnd` (only when current is past the first entry).
int FindFirstLetter(const Selector& s, int k, int start, int wrapEnd) {
  for (int i = start; i <= s.tags.count; ++i)
    if (FirstLetter(s.tags.Record(i)) == k) return i;
  if (s.current > 1)
    for (int i = 1; i <= wrapEnd; ++i)
      if (FirstLetter(s.tags.Record(i)) == k) return i;
  return 0;
}

void JumpTo(Selector& s, int item) {
  if (item == 0) return;
  s.current = item;
  KeepVisible(s);
  UpdateThumb(s);
  s.redraw = true;
}

}  // namespace

bool FileListLetterJump(Selector& s, int key) {
  int k = FoldUpper(key);
  for (int i = 1; i <= s.tags.count; ++i) {
    if (static_cast<unsigned char>(HotLetter(s.tags.Record(i))) == k) {
      s.current = i;
      KeepVisible(s);
      return true;
    }
  }
  if (Jumpable(k)) JumpTo(s, FindFirstLetter(s, k, s.current, s.current));
  return false;
}

void LetterJump(Selector& s, int key) {
  int k = FoldUpper(key);
  if (!Jumpable(k)) return;
  JumpTo(s, FindFirstLetter(s, k, s.current + 1, s.current - 1));
}

}  // namespace ql3
