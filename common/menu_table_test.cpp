/*
 * Tests the menu table helpers on a six-slot menu laid out as two columns of three with one gap in
 * each. The tests cover the row step per screen height, key lookup to slots, command lookup with
 * modifier priority, and the first refusal rule that holds. They also check click zones and how
 * buttons draw and flash on a recording backend whose shots log each shown screen.
 */
#include "menu_table.h"

#include <gtest/gtest.h>

#include "recording_backend.h"
#include "screen_text.h"

namespace ql3 {
namespace {

using testing::TextAt;

// Two columns of three with a gap in each: slot 4 sits beside slot 1.
const std::vector<MenuEntry> kMenu = {
    {"%O%ne", 'O', {key::kF3}, 1}, {"", 0, {}, 0},  {"%T%hree", 'T', {key::kIns, key::kF4}, 3},
    {"%F%our", 'F', {}, 4},        {"fi%V%e", 'V', {}, 5}, {"", 0, {}, 0}};

// Geometry: first row 3, three slots per column, columns starting at 1 and 13, and faces 10 cells
// wide. Slot 4 therefore opens the second column on row 3.
MenuGeometry TwoColumns(int rows) { return MenuGeometry{3, MenuRowStep(rows), 3, {1, 13}, 10}; }

TEST(MenuTable, RowStepFollowsTheScreenHeight) {
  const int cases[][2] = {{25, 2}, {35, 2}, {36, 3}, {47, 3}, {48, 4}, {60, 4}, {61, 5}};
  for (const auto& c : cases) EXPECT_EQ(MenuRowStep(c[0]), c[1]) << c[0];
}

TEST(MenuTable, KeysFindTheirSlot) {
  EXPECT_EQ(MenuSlotOfKey(kMenu, 'T'), 3);
  EXPECT_EQ(MenuSlotOfKey(kMenu, key::kF4), 3);
  EXPECT_EQ(MenuSlotOfKey(kMenu, key::kF3), 1);
  EXPECT_EQ(MenuSlotOfKey(kMenu, 'X'), 0);
  EXPECT_EQ(MenuSlotOfKey(kMenu, 0), 0) << "a gap's key 0 is no key";
}

struct Count {
  int n = 0;
};
// Gives entry 0 an action that changes the count, so the table carries a real action pointer.
void Bump(Count& c) { ++c.n; }
// Two refusal tests on the count, so one value can make both rules hold or neither.
bool Odd(const Count& c) { return c.n % 2 != 0; }
bool Positive(const Count& c) { return c.n > 0; }

TEST(MenuTable, CommandsFindTheirKeysAndTheFirstRefusalThatHolds) {
  // A key with its modifier beats the same key without, whichever comes
  // first; a command without a button is not reached by its hot key.
  const std::vector<MenuCommand<Count>> table = {
      {"%A%dd", 'A', {' '}, Bump, 1},
      {"", 'A', {WithCtrl(' '), WithShift('A')}, nullptr, 2},
      {"", 0, {}, nullptr, 4, [](int k) { return k >= '0' && k <= '9'; }},
  };
  // The first flag acts as Shift and the second as Ctrl, as the Space and 'A' cases below bear
  // out.
  const ShiftState none{}, shift{true, false, false, false}, ctrl{false, true, false, false};
  EXPECT_EQ(FindMenuCommand(table, ' ', none), &table[0]);
  // Entry 1 takes Space only with Ctrl, so with Shift held KeyMatch gives it 0 and entry 0's plain
  // match stands.
  EXPECT_EQ(FindMenuCommand(table, ' ', shift), &table[0]);
  EXPECT_EQ(FindMenuCommand(table, ' ', ctrl), &table[1]);
  EXPECT_EQ(FindMenuCommand(table, 'A', none), &table[0]);
  // Shift+'A' reaches entry 1 through WithShift('A') with a match of 2. That beats entry 0's hot
  // key, which only counts as a plain match.
  EXPECT_EQ(FindMenuCommand(table, 'A', shift), &table[1]);
  EXPECT_EQ(FindMenuCommand(table, '7', none), &table[2]);
  EXPECT_EQ(FindMenuCommand(table, 'B', none), nullptr);
  EXPECT_EQ(MenuSlotOfKey(table, 'A'), 1) << "the button it belongs to";

  // The first rule (bit 2) refuses on an odd count and the second (bits 1 and 2) on a positive
  // one. With n = 3, entry 1 (rules 2) meets the odd rule first, while entry 0 (rules 1) shares
  // only the second rule.
  const std::vector<RefusalRule<Count>> rules = {{2, Odd, "odd", 9}, {1 | 2, Positive, "positive", 5}};
  Count c{3};
  EXPECT_STREQ(FirstRefusal(rules, table[1], c)->message, "odd");
  EXPECT_STREQ(FirstRefusal(rules, table[0], c)->message, "positive");
  EXPECT_EQ(FirstRefusal(rules, table[2], c), nullptr) << "subject to neither rule";
  c.n = 0;
  EXPECT_EQ(FirstRefusal(rules, table[0], c), nullptr);
}

TEST(MenuTable, ZonesGiveTheSlotAndGapsTakeNoClick) {
  // On 43 rows MenuRowStep gives 3, so slots 1..3 sit on rows 3, 6 and 9 of column 1, and slots
  // 4..6 on the same rows from column 13.
  MenuGeometry g = TwoColumns(43);
  std::vector<Zone> zones = MenuZones(kMenu, g);
  ASSERT_EQ(zones.size(), kMenu.size());
  EXPECT_EQ(Console::ZoneHit(3, 1, zones), 1);
  EXPECT_EQ(Console::ZoneHit(3, 10, zones), 1);
  // Column 11 lies past slot 1's face (1..10) and before column 13, so no zone takes it.
  EXPECT_EQ(Console::ZoneHit(3, 11, zones), 0);
  EXPECT_EQ(Console::ZoneHit(3, 22, zones), 4);  // beside slot 1
  EXPECT_EQ(Console::ZoneHit(6, 5, zones), 0);   // the gap
  EXPECT_EQ(Console::ZoneHit(9, 5, zones), 3);   // three rows apart on 43 rows
  EXPECT_EQ(Console::ZoneHit(6, 13, zones), 5);
}

class MenuTableScreen : public ::testing::Test, public testing::Rig {};

TEST_F(MenuTableScreen, DrawsButtonsButNotGapsAndFlashesOne) {
  MenuGeometry g = TwoColumns(25);
  MenuColours colours{1, 0x70, 0x74};
  con.FillBox(1, 1, 25, 80, 0x17);
  DrawMenu(con, kMenu, g, colours);
  // "%O%ne" shows as "One" inside the 10-cell face without its '%' signs. Its hot letter at column
  // 4 takes the hot colour.
  EXPECT_EQ(TextAt(con, 3, 1, 10), "   One    ");
  EXPECT_EQ(con.ReadAttr(3, 4), 0x74) << "the hot letter";
  EXPECT_EQ(TextAt(con, 3, 13, 10), "   Four   ");
  EXPECT_EQ(TextAt(con, 5, 1, 10), std::string(10, ' '));
  EXPECT_EQ(con.ReadAttr(5, 1), 0x17) << "a gap draws nothing";

  // The number of screens shown so far; flashing a gap must add none.
  size_t shown = hb->Shots().size();
  FlashMenuButton(con, kMenu, g, colours, 2);  // a gap: no pause, nothing drawn
  EXPECT_EQ(hb->Shots().size(), shown);
  EXPECT_EQ(con.ReadAttr(5, 2), 0x17);
  FlashMenuButton(con, kMenu, g, colours, 5);
  EXPECT_NE(hb->LastShown([](const Screen& s) { return s.Get(5, 14).attr == 135; }), nullptr)
      << "pressed look shown";
  EXPECT_EQ(TextAt(con, 5, 13, 10), "   fiVe   ");
  EXPECT_EQ(con.ReadAttr(5, 13), 0x70) << "and drawn normal again";
}

}  // namespace
}  // namespace ql3
