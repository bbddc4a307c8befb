// The letter jump of the lists: a letter or digit moves the highlight to the
// next item that begins with it; in a list of tag-file titles a title's hot
// letter chooses it.
#pragma once

#include <functional>
#include <string_view>

#include "console_types.h"

namespace ql3 {

// Whether Shift counts as held for a letter jump on a key that `isCommand`.
// A terminal that cannot tell Shift from Caps Lock sends the same capital
// for both: such a capital that is also a command runs the command, and a
// jump on it needs Shift reported as held (the keyboard protocol).
inline bool ShiftForJump(const ShiftState& sh, bool isCommand) {
  return sh.shift && !(sh.shiftGuessed && isCommand);
}

// The text of item i (1-based) of a list, as far as the jump looks at it.
using ItemText = std::function<std::string_view(int item)>;

// The character a jump looks for: `key` upper-cased when it is then a digit
// or a letter A-Z, otherwise 0.
int JumpLetter(int key);

// The first character of `text` that, upper-cased, is a digit or a letter;
// 0 when there is none.
int FirstLetter(std::string_view text);

// The first item from `from` to `count`, then from 1 to `wrapTo`, whose
// first letter is `letter`; 0 when none is.
int FindFirstLetter(const ItemText& item, int count, int letter, int from, int wrapTo);

// The first item 1..count whose hot letter (the character after its first
// "%", upper-cased) is `key` upper-cased; 0 when none is.
int FindHotLetter(const ItemText& item, int count, int key);

// A key in a list of titles with hot letters: the title whose hot letter
// the key is (`hot` set: it is chosen), else the first title from the
// current one on that begins with it, round to the top; item 0 for neither.
struct TitleJump {
  int item = 0;
  bool hot = false;
};
TitleJump JumpInTitles(const ItemText& item, int count, int key, int current);

// Shift + letter or digit in a list: the next item after the current one
// that begins with it, round to the one before; 0 when none does or the key
// is no letter or digit.
int JumpPastCurrent(const ItemText& item, int count, int key, int current);

}  // namespace ql3
