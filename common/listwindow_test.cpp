/*
 * Tests how ListWindow places itself on a recording console rig. Each test sets the window's left
 * column, row count, frame style and colours, and checks the bottom row, list position and scroll
 * bar that follow from them. It then draws the frame, title and shadow and reads back characters
 * and attributes cell by cell. A second test checks that a title too long for the line is cut to
 * fit.
 */
#include "listwindow.h"

#include <gtest/gtest.h>

#include "recording_backend.h"
#include "screen_text.h"

namespace ql3 {
namespace {

using testing::Rig;
using testing::TextAt;

// The window of a 25-row screen from column 25 (19 rows framed, 20 bare):
// where its edges, title and shadow fall.
TEST(ListWindow, FramedAndBareWindowsPlaceTitleFrameAndShadow) {
  // Each case pairs a frame style and row count with the bottom row and title column expected.
  // Framed with 19 rows or bare with 20, the window ends on row 23, and the framed title starts
  // one column further right.
  struct Case {
    int frameStyle, rows, bottom, titleCol;
  } cases[] = {{1, 19, 23, 26}, {0, 20, 23, 25}};
  for (const Case& c : cases) {
    Rig rig;
    Console& con = rig.con;
    ListWindow win;
    win.left = 25;
    win.rows = c.rows;
    win.frameStyle = c.frameStyle;
    win.fillAttr = 0x17;
    win.frameAttr = 0x1F;
    win.titleAttr = 0x30;
    win.shadowAttr = 0x08;
    EXPECT_EQ(win.Bottom(), c.bottom);
    EXPECT_EQ(win.ListRow(), 4);
    EXPECT_EQ(win.ListCol(), 26);
    ScrollBar bar = win.Bar({});
    EXPECT_EQ(bar.column, 78);
    EXPECT_EQ(bar.DownRow(), 3 + c.rows);

    win.Draw(con);
    win.DrawTitle(con, "1- A title");
    win.DrawShadow(con);
    // The expected title line is 52 cells: a blank, the 10-character title padded with 40 blanks
    // to 50, and a closing blank.
    std::string title = " " + std::string("1- A title") + std::string(40, ' ') + " ";
    EXPECT_EQ(TextAt(con, 3, c.titleCol, 52), title) << c.frameStyle;
    EXPECT_EQ(con.ReadAttr(3, 25), c.frameStyle ? 0x1F : 0x30);
    EXPECT_EQ(con.ReadAttr(3, 78), c.frameStyle ? 0x1F : 0x30);
    EXPECT_EQ(con.ReadAttr(c.bottom, 50), c.frameStyle ? 0x1F : 0x17);
    // The right shadow is character 219 in column 79 from row 4 down to the bottom, but not on the
    // title row 3. The bottom shadow is 53 cells of 223 from column 27 on the row below, leaving
    // column 26 alone.
    EXPECT_EQ(con.ReadChar(4, 79), 219);
    EXPECT_EQ(con.ReadChar(c.bottom, 79), 219);
    EXPECT_NE(con.ReadChar(3, 79), 219);
    EXPECT_EQ(TextAt(con, c.bottom + 1, 27, 53), std::string(53, char(223)));
    EXPECT_NE(con.ReadChar(c.bottom + 1, 26), 223);
    EXPECT_EQ(con.ReadAttr(c.bottom + 1, 79), 0x08);
  }
}

TEST(ListWindow, LongTitleIsCutToTheLine) {
  Rig rig;
  ListWindow win;
  win.rows = 5;
  win.frameStyle = 1;
  // A 60-character title keeps only its first 48 characters between two blanks from column 28, so
  // column 78 gets none of it.
  win.DrawTitle(rig.con, std::string(60, 'x'));
  EXPECT_EQ(TextAt(rig.con, 3, 28, 50), " " + std::string(48, 'x') + " ");
  EXPECT_NE(rig.con.ReadChar(3, 78), 'x');
}

}  // namespace
}  // namespace ql3
