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
  TitleJump j = JumpInTitles(Records(s), s.tags.count, key, s.current);
  if (!j.hot) {
    JumpTo(s, j.item);
    return false;
  }
  s.current = j.item;
  KeepVisible(s);
  return true;
}

void LetterJump(Selector& s, int key) {
  JumpTo(s, JumpPastCurrent(Records(s), s.tags.count, key, s.current));
}

}  // namespace ql3
