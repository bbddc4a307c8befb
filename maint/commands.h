// The maintenance loop's commands: what a key or click becomes, and the
// refusals that come before any command runs.
#pragma once

#include <string>

namespace ql3 {

// A command is a key code 1..255 as the menu knows it (the hot keys, + and
// -), or one of these.
enum MaintCommand : int {
  kCmdNone = 0,
  kCmdMarkHere = 256,  // Ctrl+Space, double click: mark without moving
  kCmdMoveHere,        // Ctrl+Enter, Ctrl+M: move within the window
  kCmdNextMark,        // Ctrl+T
  kCmdDupMark,         // Alt+=
  kCmdFindAgain,       // Ctrl+F
  kCmdOpenPicker,      // the second-file refusal: pick the other window's file
  kCmdColourSet,       // Alt+digit, Alt+A..F: `set` says which
  kCmdClipboard,       // Ctrl+K
};

struct Translated {
  int command = kCmdNone;
  int set = 0;           // for kCmdColourSet
  bool move = false;     // M: the copy is a move
  bool paste = false;    // Ctrl+P: paste mode from now on
};

// Step by step as the loop translates a key of a tag list: Tab, the
// colour-set keys, M, Alt+=, Space and Backspace, Ctrl+Enter, double click,
// secondary button and Esc, Ctrl+K, Ctrl+P, Ins, Del, F3, F4, F10, Ctrl+F.
Translated TranslateKey(int key, bool shift, bool ctrl);

// What the refusals look at.
struct RefusalState {
  bool move = false;
  bool activeReadOnly = false, otherReadOnly = false;
  int marks = 0;
  bool otherLoaded = false;
};
struct Refusal {
  std::string text;  // empty: the command may run
  int ticks = 0;
  bool pickOther = false;  // the command becomes the picker for the other window
};
Refusal CheckRefusals(int command, const RefusalState& s);

}  // namespace ql3
