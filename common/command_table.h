// A program's commands as one table: each row names its button on a menu
// (or none), its keys, what it runs and the rule it is taken under. The
// menu's buttons are the rows that have a label, in table order; a command
// loop finds the row of a key and runs it.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "menu_table.h"

namespace ql3 {

// `Action` is what the program calls with its state; `Rule` is data the
// program's loop checks before it runs the row (when it may run, with which
// keys held).
template <class Action, class Rule>
struct CommandRow {
  const char* label;        // the button's %hot% text; nullptr: a command without a button
  int hotKey;               // upper case for letters
  std::array<int, 3> keys;  // further keys; 0 ends the list
  Action run;
  Rule rule{};
};

// The buttons of the rows that have one, in order, as the menu draws them.
template <class Row>
std::vector<MenuEntry> ButtonsOf(std::span<const Row> rows) {
  std::vector<MenuEntry> out;
  for (const Row& r : rows) {
    if (r.label == nullptr) continue;
    MenuEntry e;
    e.label = r.label;
    e.hotKey = r.hotKey;
    e.keys = r.keys;
    out.push_back(e);
  }
  return out;
}

// The row whose hot key or further key `key` is; nullptr for none.
template <class Row>
const Row* RowOfKey(std::span<const Row> rows, int key) {
  if (key == 0) return nullptr;
  for (const Row& r : rows) {
    if (r.hotKey == key) return &r;
    for (int k : r.keys)
      if (k != 0 && k == key) return &r;
  }
  return nullptr;
}

}  // namespace ql3
