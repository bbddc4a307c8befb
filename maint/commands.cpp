// Key translation and refusals of the maintenance command loop.
#include "commands.h"

#include "colour_set.h"
#include "console.h"

namespace ql3 {


Translated TranslateKey(int key, bool shift, bool ctrl) {
  Translated t;
  if (key == key::kTab) key = 'W';
  if (int set = ColourSetOfAltKey(key)) {
    t.command = kCmdColourSet;
    t.set = set;
    return t;
  }
  if (key == 'M' && !shift && !ctrl) {
    t.move = true;
    key = 'C';
  }
  if (key == key::kAltEquals) key = kCmdDupMark;
  if (key == ' ' && !ctrl) key = '+';
  if (key == key::kBackspace) key = '-';
  if (key == ' ' && ctrl) key = kCmdMarkHere;
  if (key == key::kEnter && ctrl) key = kCmdMoveHere;
  if (key == kMouseDoubleClick) key = kCmdMarkHere;
  if (key == kMouseSecondary || key == key::kEsc) key = 'Q';
  if (key == key::kCtrlK) key = kCmdClipboard;  // Ctrl+K
  if (key == key::kCtrlP) {                     // Ctrl+P
    t.paste = true;
    key = 'I';
  }
  if (key == key::kIns) key = 'I';
  if (key == key::kDel) key = 'D';
  if (key == key::kF3) key = '1';
  if (key == key::kF4) key = '2';
  if (key == key::kF10) key = 'V';
  if (key == key::kCtrlF) key = kCmdFindAgain;  // Ctrl+F
  if (key == key::kCtrlT) key = kCmdNextMark;  // Ctrl+T
  t.command = key;
  return t;
}

Refusal CheckRefusals(int c, const RefusalState& s) {
  bool copy = c == 'C';
  bool moveHere = c == kCmdMoveHere;
  bool m = c == 'M' || moveHere;
  if (copy && s.move && s.activeReadOnly) return {" Cannot Move from RO file", 45, false};
  if ((copy || m) && s.otherReadOnly) return {" Cannot Copy/Move to RO file", 45, false};
  bool edits = c == 'V' || c == 'E' || c == 'I' || c == 'D' || c == 'T' || c == 'S' || c == 'O' ||
               moveHere;
  if (edits && s.activeReadOnly) return {" Cannot edit or sort RO file", 45, false};
  if ((copy || m || c == 'D') && s.marks == 0)
    return {" Copy/Move/Delete operate on marked taglines - none found ", 45, false};
  if ((c == 'W' || copy || c == kCmdDupMark) && !s.otherLoaded)
    return {" Switch/Copy/Move/DupeMark requires second file ", 36, true};
  return {};
}

}  // namespace ql3
