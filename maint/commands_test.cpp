/*
 * Tests the maintenance command table together with its refusal list. FindMenuCommand maps a key
 * plus the held Shift and Ctrl state to a command of kMaintMenu. The first tests pin which keys
 * run the same command as a button or as another key. The fixture then builds a Maint with window
 * 1 loaded and window 2 as each case describes, and FirstRefusal reports which message of
 * kMaintRefusals the command meets first, so the cases fix the order in which rules win when
 * several hold.
 */
#include "commands.h"

#include <gtest/gtest.h>

#include "maint.h"
#include "menu.h"
#include "recording_backend.h"

namespace ql3 {
namespace {

// Shift is the first field and Ctrl the second, as c.held.shift and c.held.ctrl read them below.
constexpr ShiftState kNone{}, kShift{true, false, false, false}, kCtrl{false, true, false, false};

const MaintCommand* Find(int key, ShiftState held = kNone) {
  return FindMenuCommand(kMaintMenu, key, held);
}

TEST(MaintCommands, FurtherKeysRunTheCommandOfTheirButton) {
  struct Case {
    const char* name;
    int key;
    ShiftState held;
    // 0 means the key must still find a command, but not the plain M command.
    int button;  // the hot key of the command it runs
  } cases[] = {
      {"Tab", key::kTab, kNone, 'W'},          {"F3", key::kF3, kNone, '1'},
      {"F4", key::kF4, kNone, '2'},            {"F10", key::kF10, kNone, 'V'},
      {"Ins", key::kIns, kNone, 'I'},          {"Del", key::kDel, kNone, 'D'},
      {"Esc", key::kEsc, kNone, 'Q'},          {"secondary", kMouseSecondary, kNone, 'Q'},
      {"Shift+Esc", key::kEsc, kShift, 'Q'},   {"Ctrl+M is no move", 'M', kCtrl, 0},
      {"Shift+M is no move", 'M', kShift, 0},  {"Ctrl+Enter", key::kEnter, kCtrl, 0},
  };
  for (const auto& c : cases) {
    const MaintCommand* got = Find(c.key, c.held);
    ASSERT_NE(got, nullptr) << c.name;
    if (c.button != 0)
      EXPECT_EQ(got, Find(c.button)) << c.name;
    else
      EXPECT_NE(got, Find('M')) << c.name;
  }
  // Enter needs Ctrl to reach a command; Ctrl+Enter's command flashes M (checked below) yet is not
  // plain M's.
  EXPECT_EQ(Find(key::kEnter), nullptr) << "Enter alone is no command";
  EXPECT_EQ(Find('B', kShift), nullptr) << "a letter without a command: only the letter jump";
}

TEST(MaintCommands, KeysWithoutAButtonShareTheirCommands) {
  struct Case {
    const char* name;
    int key, sameAsKey;
    ShiftState held, sameHeld;
  } cases[] = {
      {"Space marks like +", ' ', '+', kNone, kNone},
      {"Shift+Space too", ' ', '+', kShift, kNone},
      {"Backspace like -", key::kBackspace, '-', kNone, kNone},
      {"Ctrl+Space like a double click", ' ', kMouseDoubleClick, kCtrl, kNone},
      {"Alt+1 and Alt+F load a colour set", key::AltDigit(1), key::AltLetter('F'), kNone, kNone},
  };
  for (const auto& c : cases) {
    const MaintCommand* got = Find(c.key, c.held);
    ASSERT_NE(got, nullptr) << c.name;
    EXPECT_EQ(got, Find(c.sameAsKey, c.sameHeld)) << c.name;
  }
  // Ctrl turns Space from the marking command into the double-click one.
  EXPECT_NE(Find(' ', kCtrl), Find('+'));
  // Commands without a button flash the one they belong to, or none.
  EXPECT_EQ(Find(key::kEnter, kCtrl)->hotKey, 'M');
  // Hot key 0: its command has no button to flash.
  EXPECT_EQ(Find(key::kCtrlT)->hotKey, 0);
}

class MaintRefusals : public ::testing::Test, public testing::Rig {
 protected:
  // The refusal `key` meets in window 1, with window 2 as described.
  std::string RefusalOf(int key, ShiftState held, bool roActive, bool roOther, bool second,
                        int marks) {
    Maint m(con);
    m.win[1].loaded = true;
    m.win[1].readOnly = roActive;
    m.win[1].markCount = marks;
    m.win[2].loaded = second;
    m.win[2].readOnly = roOther;
    const MaintCommand* c = FindMenuCommand(kMaintMenu, key, held);
    // "no command" keeps a key without a command apart from a command with no refusal, which
    // returns "".
    if (c == nullptr) return "no command";
    const RefusalRule<Maint>* r = FirstRefusal(kMaintRefusals, *c, m);
    return r == nullptr ? "" : r->message;
  }
};

TEST_F(MaintRefusals, ComeInTheirOrder) {
  const std::string moveFromRo = " Cannot Move from RO file", toRo = " Cannot Copy/Move to RO file",
                    editRo = " Cannot edit or sort RO file",
                    none = " Copy/Move/Delete operate on marked taglines - none found ",
                    second = " Switch/Copy/Move/DupeMark requires second file ";
  struct Case {
    int key;
    ShiftState held;
    bool roActive, roOther, second;
    int marks;
    std::string refusal;
  } cases[] = {
      {'M', kNone, true, true, false, 0, moveFromRo},
      {'C', kNone, true, true, true, 0, toRo},
      {key::kEnter, kCtrl, false, true, true, 0, toRo},
      {'D', kNone, true, false, true, 0, editRo},
      {'I', kNone, true, false, true, 0, editRo},
      {key::kCtrlP, kNone, true, false, true, 0, ""},  // refused as the I it hands on
      {'M', kShift, false, false, false, 0, none},
      {'M', kShift, false, false, false, 1, ""},  // no second-file refusal: a letter jump
      {'D', kNone, false, false, false, 0, none},
      {key::kAltEquals, kNone, false, false, false, 0, second},
      {key::kTab, kNone, false, false, false, 0, second},
      {'W', kNone, false, false, true, 0, ""},
      {'K', kNone, true, true, false, 0, ""},
      {key::kCtrlK, kNone, true, true, false, 0, ""},
  };
  // A failure prints the key's number and its modifiers, since the cases carry no names.
  for (const auto& c : cases)
    EXPECT_EQ(RefusalOf(c.key, c.held, c.roActive, c.roOther, c.second, c.marks), c.refusal)
        << c.key << (c.held.shift ? " with Shift" : "") << (c.held.ctrl ? " with Ctrl" : "");
}

}  // namespace
}  // namespace ql3
