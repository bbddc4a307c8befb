#include "field_edit.h"

#include <gtest/gtest.h>

#include "recording_backend.h"
#include "screen_text.h"

namespace ql3 {
namespace {

using testing::TextAt;

class FieldEditTest : public ::testing::Test, public testing::Rig {};

// Ctrl+Left and Ctrl+Right do not end the editing: they move the cursor a
// word and the editor carries on at the new place.
TEST_F(FieldEditTest, WordMotionKeepsEditingUntilEnter) {
  std::string text = "aa bb cc  ";
  hb->Key(key::kEnd);
  hb->Key(key::kCtrlLeft);
  hb->Keys("X");
  hb->Key(key::kEnter);
  int length = 0;
  int exitKey = EditUntilDone(con, text, length, FieldLook{5, 11, 0x1F, 0x70, 0});
  EXPECT_EQ(exitKey, key::kEnter);
  EXPECT_EQ(text, "aa bb Xc  ");
  EXPECT_EQ(length, 8);
  EXPECT_EQ(TextAt(con, 5, 11, 10), "aa bb Xc  ");
  EXPECT_EQ(con.ReadAttr(5, 11), 0x70);
}

TEST_F(FieldEditTest, EndsOnEscAndClicksOnly) {
  for (int button : {kButtonLeft, kButtonRight}) {
    std::string text = "abc";
    hb->Key(key::kBackspace);  // on the first cell: the editor returns, the loop goes on
    hb->Click(2, 2, button);
    int length = 0;
    int exitKey = EditUntilDone(con, text, length, FieldLook{5, 11, 0x1F, 0x1F, 0});
    EXPECT_EQ(exitKey, button == kButtonLeft ? kMousePrimary : kMouseSecondary);
  }
}

TEST_F(FieldEditTest, PromptLineCentresLabelAndFieldOnTheBottomRow) {
  std::string field(20, ' ');
  hb->Keys("hi");
  hb->Key(key::kEsc);
  int length = 0;
  int exitKey = PromptLine(con, "Find: ", field, length, PromptLook{0x4E, -1, 0});
  EXPECT_EQ(exitKey, key::kEsc);
  EXPECT_EQ(length, 2);
  int at = (80 - 26) / 2;
  EXPECT_EQ(TextAt(con, 25, at, 8), "Find: hi");
  EXPECT_EQ(con.ReadAttr(25, 1), 0x4E);
  EXPECT_EQ(con.ReadAttr(25, 80), 0x4E);
}

}  // namespace
}  // namespace ql3
