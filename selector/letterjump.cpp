// The letter jump on the browse screen: a letter or digit moves the
// highlight to the next entry that begins with it; in the tag-file list a
// file's hot letter opens it.
#include "gadgets.h"
#include "letter_jump.h"

namespace ql3 {

namespace {

ItemText Records(const Selector& s) {
  return [&s](int i) { return s.tags.Items().substr(size_t(i - 1) * kTagWidth, kTagWidth); };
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
  int hot = FindHotLetter(Records(s), s.tags.count, key);
  if (hot > 0) {
    s.current = hot;
    KeepVisible(s);
    return true;
  }
  int k = JumpLetter(key);
  if (k != 0) JumpTo(s, FindFirstLetter(Records(s), s.tags.count, k, s.current, s.current));
  return false;
}

void LetterJump(Selector& s, int key) {
  int k = JumpLetter(key);
  if (k == 0) return;
  JumpTo(s, FindFirstLetter(Records(s), s.tags.count, k, s.current + 1, s.current - 1));
}

}  // namespace ql3
