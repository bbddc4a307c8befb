/*
 * Each test queues a mouse script (press, wait, move, release) on the Rig before calling Click,
 * whose hold loops then poll it; the bar's column and the position are checked afterwards.
 */
#include "scrollbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "recording_backend.h"
#include "screen_text.h"

namespace ql3 {
namespace {

using testing::Rig;

// A bar away from the selector's place: column 40, rows 8 (up arrow) to
// 17 (down arrow), track 9 to 16.
ScrollBar Bar() {
  ScrollBar bar;
  bar.column = 40;
  bar.firstRow = 8;
  bar.rows = 10;
  // In field order: up '^', down 'v', track ':', thumb '#', then arrow 0x1E, track 0x17 and thumb
  // 0x70, as the attribute checks read them.
  bar.look = {'^', 'v', ':', '#', 0x1E, 0x17, 0x70};
  bar.shownAbove = 5;
  return bar;
}

std::string Column(Console& con, int col, int from, int to) {
  std::string out;
  for (int r = from; r <= to; ++r) out += char(con.ReadChar(r, col));
  return out;
}

class ScrollBarTest : public ::testing::Test, public Rig {
 protected:
  ScrollBar bar = Bar();
  // No percentage equals -1, so the first UpdateThumb draws even when not forced.
  int lastPct = -1;
};

TEST_F(ScrollBarTest, DrawsArrowsTrackAndThumbInItsColumnOnlyForLongLists) {
  ScrollPosition pos{100, 1, 1};
  bar.Draw(con, pos, lastPct);
  // Rows 7 and 18 lie outside the bar and stay blank; item 1 of 100 is 1%, offset 1*7/100 = 0, so
  // the thumb is on row 9.
  EXPECT_EQ(Column(con, 40, 7, 18), " ^#:::::::v ");
  EXPECT_EQ(con.ReadAttr(8, 40), 0x1E);
  EXPECT_EQ(con.ReadAttr(9, 40), 0x70);
  EXPECT_EQ(con.ReadAttr(10, 40), 0x17);

  Rig other;
  int pct = -1;
  bar.Draw(other.con, ScrollPosition{5, 1, 1}, pct);
  EXPECT_EQ(Column(other.con, 40, 8, 17), std::string(10, ' '));
}

TEST_F(ScrollBarTest, ThumbFollowsTheCurrentItem) {
  struct Case {
    int current, count, row;
  } cases[] = {{1, 100, 9}, {10, 100, 9}, {20, 100, 10}, {30, 100, 12}, {50, 100, 13}, {100, 100, 16}};
  for (const Case& c : cases) {
    lastPct = -1;
    bar.UpdateThumb(con, ScrollPosition{c.count, c.current, 1}, lastPct, false);
    EXPECT_EQ(char(con.ReadChar(c.row, 40)), '#') << c.current;
  }
  // Unchanged percentage: nothing is redrawn unless forced.
  con.WriteChar(16, 40, 'x', 7);
  // lastPct is still 100 from the last case, so the overwritten cell stays.
  bar.UpdateThumb(con, ScrollPosition{100, 100, 1}, lastPct, false);
  EXPECT_EQ(char(con.ReadChar(16, 40)), 'x');
  bar.UpdateThumb(con, ScrollPosition{100, 100, 1}, lastPct, true);
  EXPECT_EQ(char(con.ReadChar(16, 40)), '#');
}

TEST_F(ScrollBarTest, TrackJumpReachesBothEndsAndShowsTheItemBesideTheRow) {
  ScrollPosition first = bar.TrackJump(9, 100);
  EXPECT_EQ(first.current, 1);
  EXPECT_EQ(first.top, 1);
  ScrollPosition last = bar.TrackJump(16, 100);
  EXPECT_EQ(last.current, 100);
  EXPECT_EQ(last.top, 91);
  ScrollPosition mid = bar.TrackJump(12, 100);  // 3 of 7 steps: 42%
  // (12-9)*100/7 = 42, then 100*42/100 = 42; the top is 42-12+8-1 = 37, inside 1..91.
  EXPECT_EQ(mid.current, 42);
  EXPECT_EQ(mid.top, 42 - (13 - 8));  // shown on the row below the click
}

TEST_F(ScrollBarTest, HeldArrowStepsAndStopsAtTheEnd) {
  // The held down arrow steps 18 to 19 to 20, where the clamp stops it; 20 is still within ten
  // rows from 11, so the top stays.
  ScrollPosition pos{20, 18, 11};
  bar.Draw(con, pos, lastPct);
  hb->Press(17, 40, kButtonLeft);
  hb->Wait(3);
  hb->Release(17, 40);
  int shown = 0;
  ScrollBarHooks hooks;
  hooks.showList = [&] { ++shown; };
  hooks.pauseInMs = true;
  EXPECT_TRUE(bar.Click(con, 17, 40, pos, lastPct, hooks));
  EXPECT_EQ(pos.current, 20);
  EXPECT_EQ(pos.top, 11);
  EXPECT_GE(shown, 2);
  EXPECT_EQ(con.MouseButtons(), 0);
}

TEST_F(ScrollBarTest, DraggedThumbStaysOnTheTrackAndSoundsEachRow) {
  ScrollPosition pos{100, 1, 1};
  bar.Draw(con, pos, lastPct);
  hb->Press(9, 40, kButtonLeft);
  hb->Wait(1);
  hb->Move(12, 40);
  hb->Wait(1);
  hb->Move(24, 55);  // below the bar: held to the track's last row
  hb->Wait(1);
  hb->Release(24, 55);
  std::vector<int> toned;
  ScrollBarHooks hooks;
  hooks.tone = [&](int row) { toned.push_back(row); };
  EXPECT_TRUE(bar.Click(con, 9, 40, pos, lastPct, hooks));
  EXPECT_EQ(pos.current, 100);
  EXPECT_EQ(pos.top, 91);
  ASSERT_FALSE(toned.empty());
  for (int row : toned) {
    EXPECT_GE(row, 9);
    EXPECT_LE(row, 16);
  }
  // Drag confines the pointer to track rows 9 to 16, so the move below the bar reads as row 16,
  // which is sounded again after release.
  EXPECT_EQ(toned.back(), 16);
  EXPECT_FALSE(con.SpeakerGateOpen());
}

TEST_F(ScrollBarTest, ClicksBesideTheBarAreNotTaken) {
  ScrollPosition pos{100, 50, 45};
  bar.Draw(con, pos, lastPct);
  ScrollBarHooks hooks;
  // Column 41 is beside the bar, row 18 is below its down arrow, and later a count of 5 is not
  // above shownAbove.
  EXPECT_FALSE(bar.Click(con, 12, 41, pos, lastPct, hooks));
  EXPECT_FALSE(bar.Click(con, 18, 40, pos, lastPct, hooks));
  pos.count = 5;
  EXPECT_FALSE(bar.Click(con, 12, 40, pos, lastPct, hooks));
  EXPECT_EQ(pos.current, 50);
}

}  // namespace
}  // namespace ql3
