// A menu as a table: each button's label with its %hot% text, its hot key,
// further keys and command, laid out in columns of buttons whose row step
// follows the screen height; the click zones and the pressed-button flash.
// A program's commands as a table of the same shape: each entry also
// carries its action and the refusal rules it is subject to, so a command
// loop looks the key up and runs what it finds.
#pragma once

#include <array>
#include <vector>

#include "console.h"

namespace ql3 {

// One slot of a menu. A slot with an empty label is a gap: it draws nothing
// and takes no click.
struct MenuEntry {
  const char* label = "";        // the hot text between "%" signs
  int hotKey = 0;                // upper case for letters
  std::array<int, 3> keys{};     // further keys for the same command; 0 ends the list
  int command = 0;               // what the slot does, in the program's own terms
};

// A further key that counts only while Ctrl (or Shift) is held: a table
// lists Ctrl+Space as WithCtrl(' '), while a plain ' ' takes Space with or
// without modifiers. A key asked with its modifier goes before the same key
// asked without, whichever entry comes first.
inline constexpr int kWithCtrl = 1 << 24, kWithShift = 1 << 25;
constexpr int WithCtrl(int key) { return (key & 0xFFFF) | kWithCtrl; }
constexpr int WithShift(int key) { return (key & 0xFFFF) | kWithShift; }

// How a listed key takes `key` pressed with `held`: 2 as a key with its
// modifier, 1 as a plain key, 0 not at all.
int KeyMatch(int listed, int key, const ShiftState& held);

// A command of a program whose run state is `State`, as one table entry.
// An entry with a label is a button, drawn and clicked like a MenuEntry;
// its hot key and further keys reach it. An entry without a label has no
// button: only its further keys (and `takes`) reach it, and its hot key
// names the button it belongs to (the one shown pressed when it runs), or
// is 0. Gaps (no label, no keys) keep the buttons' slot numbers.
template <class State>
struct MenuCommand {
  const char* label = "";
  int hotKey = 0;
  std::array<int, 3> keys{};
  void (*action)(State&) = nullptr;  // nothing to run when null
  unsigned rules = 0;                // the program's rules that apply to it, one bit each
  bool (*takes)(int key) = nullptr;  // further keys by rule, where a list will not do
};

// A rule that refuses a command before it runs: when an entry's rules hold
// `rule` and `holds` says so for the state, the message shows for `ticks`
// and `instead` runs in the command's place (nothing when null).
template <class State>
struct RefusalRule {
  unsigned rule = 0;
  bool (*holds)(const State&) = nullptr;
  const char* message = "";
  int ticks = 0;
  void (*instead)(State&) = nullptr;
};

// The row step between buttons for a screen of `rows` rows: 2 up to 35
// rows, 3 up to 47, 4 up to 60, 5 above.
int MenuRowStep(int rows);

// Where the buttons go: slot 1 on `firstRow` of the first column, the
// following slots below it `rowStep` rows apart, `perColumn` to a column;
// each column starts at its entry of `columns`.
struct MenuGeometry {
  int firstRow = 3;
  int rowStep = 2;
  int perColumn = 11;
  std::vector<int> columns = {1};
  int width = 10;  // cells of a button's face

  int Row(int slot) const { return firstRow + ((slot - 1) % perColumn) * rowStep; }
  int Col(int slot) const { return columns[size_t((slot - 1) / perColumn)]; }
};

// The colours a menu is drawn in.
struct MenuColours {
  int panel = 0;  // the colour under the buttons (their shadows)
  int face = 0;
  int hot = 0;
};

inline bool HasButton(const char* label) { return label != nullptr && label[0] != '\0'; }

// One button's face and click zone.
void DrawMenuButton(Console& con, const MenuGeometry& g, const MenuColours& colours, int slot,
                    const char* label, bool pressed);
Zone MenuButtonZone(const MenuGeometry& g, int slot);

// The slot (1-based) of the button whose hot key or further key `key` is;
// 0 for none.
template <class Entry>
int MenuSlotOfKey(const std::vector<Entry>& menu, int key) {
  if (key == 0) return 0;
  for (size_t i = 0; i < menu.size(); ++i) {
    const Entry& e = menu[i];
    if (!HasButton(e.label)) continue;
    if (e.hotKey == key) return int(i) + 1;
    for (int k : e.keys)
      if (k != 0 && k == key) return int(i) + 1;
  }
  return 0;
}

// The command `key` pressed with `held` reaches; nullptr for none.
template <class State>
const MenuCommand<State>* FindMenuCommand(const std::vector<MenuCommand<State>>& table, int key,
                                          const ShiftState& held) {
  if (key == 0) return nullptr;
  const MenuCommand<State>* plain = nullptr;
  for (const MenuCommand<State>& e : table) {
    for (int k : e.keys) {
      int match = k != 0 ? KeyMatch(k, key, held) : 0;
      if (match == 2) return &e;
      if (match == 1 && plain == nullptr) plain = &e;
    }
    bool hot = HasButton(e.label) && e.hotKey == key;
    if (plain == nullptr && (hot || (e.takes != nullptr && e.takes(key)))) plain = &e;
  }
  return plain;
}

// The first of `rules`, in their order, that `command` is subject to and
// that holds now; nullptr when the command may run.
template <class State>
const RefusalRule<State>* FirstRefusal(const std::vector<RefusalRule<State>>& rules,
                                       const MenuCommand<State>& command, const State& s) {
  for (const RefusalRule<State>& r : rules)
    if ((command.rules & r.rule) != 0 && r.holds(s)) return &r;
  return nullptr;
}

// One click zone per slot, in slot order; a gap's zone takes no click, so
// Console::ZoneHit gives the slot number.
template <class Entry>
std::vector<Zone> MenuZones(const std::vector<Entry>& menu, const MenuGeometry& g) {
  std::vector<Zone> zones;
  for (int slot = 1; slot <= int(menu.size()); ++slot)
    zones.push_back(HasButton(menu[size_t(slot - 1)].label) ? MenuButtonZone(g, slot)
                                                             : Zone{0, 0, -1, -1});
  return zones;
}

// Draws every button of the menu.
template <class Entry>
void DrawMenu(Console& con, const std::vector<Entry>& menu, const MenuGeometry& g,
              const MenuColours& colours) {
  for (int slot = 1; slot <= int(menu.size()); ++slot) {
    const char* label = menu[size_t(slot - 1)].label;
    if (HasButton(label)) DrawMenuButton(con, g, colours, slot, label, false);
  }
}

// Shows button `slot` pressed for a moment, then as before; the pointer is
// hidden meanwhile. Gaps and slots outside the menu do nothing.
template <class Entry>
void FlashMenuButton(Console& con, const std::vector<Entry>& menu, const MenuGeometry& g,
                     const MenuColours& colours, int slot) {
  if (slot < 1 || slot > int(menu.size())) return;
  const char* label = menu[size_t(slot - 1)].label;
  if (!HasButton(label)) return;
  con.HidePointer();
  DrawMenuButton(con, g, colours, slot, label, true);
  con.ShowPointer();
}

}  // namespace ql3
