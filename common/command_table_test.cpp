/*
 * Builds a four-row table with int actions and bool rules. Checks that ButtonsOf keeps only the
 * labelled rows, in order, and that menu slots exist only for buttons. Checks that RowOfKey finds
 * a row by its hot key or a further key.
 */
#include "command_table.h"

#include <gtest/gtest.h>

namespace ql3 {
namespace {

using Row = CommandRow<int, bool>;

const Row kRows[] = {
    {"%O%pen", 'O', {}, 1},
    {nullptr, key::kF9, {}, 2},
    {"%D%elete", 'D', {key::kDel}, 3, true},
    {nullptr, key::kEsc, {kMouseSecondary}, 4},
};

TEST(CommandTable, ButtonsAreTheLabelledRowsInOrderAndKeysFindTheirRow) {
  std::vector<MenuEntry> buttons = ButtonsOf<Row>(kRows);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_STREQ(buttons[1].label, "%D%elete");
  EXPECT_EQ(buttons[1].keys[0], key::kDel);
  // Delete is the second button, and its further key finds slot 2.
  EXPECT_EQ(MenuSlotOfKey(buttons, key::kDel), 2);
  EXPECT_EQ(MenuSlotOfKey(buttons, key::kF9), 0);  // a row without a button has no slot

  const struct {
    int key, run;
  } cases[] = {{'O', 1}, {key::kF9, 2}, {'D', 3}, {key::kDel, 3}, {kMouseSecondary, 4},
               {'X', 0}, {0, 0}};
  for (const auto& c : cases) {
    const Row* r = RowOfKey<Row>(kRows, c.key);
    EXPECT_EQ(r ? r->run : 0, c.run) << c.key;
  }
  // The rule member is true only on the Delete row.
  EXPECT_TRUE(RowOfKey<Row>(kRows, 'D')->rule);
  EXPECT_FALSE(RowOfKey<Row>(kRows, 'O')->rule);
}

}  // namespace
}  // namespace ql3
