/*
 * Tests for the ASCII framer: the framed-line arithmetic, cursor wrapping, and the window driven
 * by scripted keys and clicks on a headless console. The fixture hands its backend to the Console
 * while keeping a raw pointer to it so that input can be queued. Run opens the framer at row 5,
 * column 35 over the text "Hi". The window tests read characters and attributes back from the
 * screen to check the layout, the cursor, the shadow and the restore.
 */
#include "ascii_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "headless.h"

namespace ql3 {
namespace {

// Ten characters fit when 2m + 12 <= 50, so m = 19. "Hi" needs 2m + 4 <= 50, so m = 23. In mirror
// mode '*' keeps '*' on the right.
TEST(AsciiFramer, FramedLine) {
  const std::string ten = "0123456789";
  EXPECT_EQ(AsciiFrameLine('*', ten, false),
            std::string(19, '*') + " " + ten + " " + std::string(19, '*'));
  EXPECT_EQ(AsciiFrameLine('\xAE', "Hi", true), std::string(23, '\xAE') + " Hi " +
                                                    std::string(23, '\xAF'));
  EXPECT_EQ(AsciiFrameLine('*', "Hi", true), std::string(23, '*') + " Hi " + std::string(23, '*'));
  // One copy each side whatever the length.
  std::string long47(47, 'x');
  EXPECT_EQ(AsciiFrameLine('#', long47, false), "# " + long47 + " #");
}

TEST(AsciiFramer, CursorWraps) {
  struct Case {
    int key, column, row, toColumn, toRow;
  } cases[] = {
      {key::kDown, 16, 16, 1, 2},   {key::kRight, 16, 16, 1, 1}, {key::kUp, 1, 1, 16, 15},
      {key::kLeft, 1, 1, 16, 16},   {key::kDown, 3, 16, 4, 1},   {key::kUp, 3, 1, 2, 16},
      {key::kRight, 16, 5, 1, 6},   {key::kLeft, 1, 5, 16, 4},   {key::kHome, 7, 9, 1, 9},
      {key::kEnd, 7, 9, 16, 9},     {key::kPgUp, 7, 9, 7, 1},    {key::kPgDn, 7, 9, 7, 16},
      {key::kCtrlHome, 7, 9, 1, 1}, {key::kCtrlEnd, 7, 9, 16, 16},
  };
  for (const auto& c : cases) {
    int column = c.column, row = c.row;
    EXPECT_TRUE(AsciiCursorMove(c.key, column, row)) << c.key;
    EXPECT_EQ(column, c.toColumn) << c.key << " from " << c.column << "," << c.row;
    EXPECT_EQ(row, c.toRow) << c.key << " from " << c.column << "," << c.row;
  }
  int column = 5, row = 5;
  EXPECT_FALSE(AsciiCursorMove('x', column, row));
  EXPECT_EQ(column, 5);
}

class AsciiWindow : public ::testing::Test {
 protected:
  // The Console owns the backend through unique_ptr; hb_ stays valid only as long as con_ does.
  HeadlessBackend* hb_ = new HeadlessBackend;
  std::unique_ptr<Console> con_{new Console(std::unique_ptr<Backend>(hb_))};
  std::string Run(bool mirror, bool& cancelled) {
    std::string text = "Hi";
    DrawAsciiFrame(*con_, 5, 35, 0x1F, 0x70, 0x4E, cancelled, text, mirror);
    return text;
  }
};

// With the window at (5,35), grid cell (1,1) sits at screen (6,37) and holds 0. Cell (16,16) sits
// at (21,67) and holds 255. The shadow ends at (22,71) and starts at column 37.
TEST_F(AsciiWindow, DrawsTheTableAndPutsTheScreenBack) {
  con_->FillBox(1, 1, 25, 80, 0x07);
  con_->WriteText(5, 35, std::string(37, 'z'), 0x07);
  hb_->Key(key::kDown);
  hb_->Key(key::kRight);
  bool cancelled = false;
  // The script runs out while the window waits: the screen stays as shown.
  EXPECT_THROW(Run(true, cancelled), ScriptExhausted);
  std::string title;
  for (int c = 35; c < 70; ++c) title += char(con_->ReadChar(5, c));
  EXPECT_EQ(title, std::string(10, '\xF3') + " ASCIIFramer " + std::string(12, '\xF2'));
  EXPECT_EQ(con_->ReadAttr(5, 40), 0x4E);
  EXPECT_EQ(con_->ReadChar(6, 37), 0);
  EXPECT_EQ(con_->ReadChar(13, 41), 39);  // grid column 3, row 8
  EXPECT_EQ(con_->ReadChar(21, 67), 255);
  EXPECT_EQ(con_->ReadChar(6, 38), ' ');
  EXPECT_EQ(con_->ReadAttr(6, 37), 0x1F);
  // Down then Right moves the cursor to column 2, row 2, which is screen (7,39).
  EXPECT_EQ(con_->ReadAttr(7, 39), 0x70);  // the cursor: column 2, row 2
  EXPECT_EQ(con_->ReadAttr(22, 71), 8);    // shadow
  EXPECT_EQ(con_->ReadAttr(22, 36), 0x07);

  con_->FillBox(1, 1, 25, 80, 0x07);
  con_->WriteText(5, 35, std::string(37, 'z'), 0x07);
  hb_->Key(key::kEsc);
  std::string text = "Hi";
  // Esc cancels, the text stays as it was, and the saved area, shadow included, is put back.
  DrawAsciiFrame(*con_, 5, 35, 0x1F, 0x70, 0x4E, cancelled, text, false);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(text, "Hi");
  EXPECT_EQ(con_->ReadChar(5, 35), 'z');
  EXPECT_EQ(con_->ReadAttr(7, 39), 0x07);
  EXPECT_EQ(con_->ReadAttr(22, 71), 0x07);
}

TEST_F(AsciiWindow, EnterAndClicksChoose) {
  bool cancelled = true;
  // Down twice and Right: cell (2, 3) holds code 16 + 2 = 18, a control
  // character, taken once confirmed.
  hb_->Key(key::kDown);
  hb_->Key(key::kDown);
  hb_->Key(key::kRight);
  hb_->Key(key::kEnter);
  hb_->Wait(20);
  hb_->Key('y');
  EXPECT_EQ(Run(false, cancelled), std::string(23, '\x12') + " Hi " + std::string(23, '\x12'));
  EXPECT_FALSE(cancelled);
  // A click on a blank column does nothing; one on grid column 3, row 9
  // (screen 41, 14) chooses code 32 + 8 = 40, "(", mirrored by ")".
  hb_->Click(14, 40);
  hb_->Click(14, 41);
  EXPECT_EQ(Run(true, cancelled), std::string(23, '(') + " Hi " + std::string(23, ')'));
  EXPECT_FALSE(cancelled);
  // The secondary button cancels wherever it is clicked.
  hb_->Click(10, 50, kButtonRight);
  EXPECT_EQ(Run(false, cancelled), "Hi");
  EXPECT_TRUE(cancelled);
  hb_->Click(1, 1);  // outside the window: cancels as well
  EXPECT_EQ(Run(false, cancelled), "Hi");
  EXPECT_TRUE(cancelled);
}

}  // namespace
}  // namespace ql3
