/*
 * Exercises the list picker through a console driven by a recorded script of keys, waits and mouse
 * events. Most tests draw a twenty-item window at row 3, column 5 with one call that carries the
 * count, queue input, then make poll-only calls and check the returned event, current, top and the
 * characters and attributes on screen. The fixture keeps one PickerState across calls, as a real
 * caller would, so click timing carries from one poll to the next. Screen snapshots taken after
 * FillPattern show that cells outside the window are not written.
 */
#include "list_picker.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "recording_backend.h"
#include "screen_text.h"

namespace ql3 {
namespace {

using testing::FillPattern;
using testing::Rig;
using testing::TextAt;

// The window spans rows 3 to 7 and columns 5 to 12; several cases click just past these edges.
constexpr int kWinRow = 3, kWinCol = 5, kRows = 5, kWidth = 8;
// Four distinct attributes let a test tell normal, highlighted and the two hot states apart by
// reading one cell.
constexpr int kNormal = 0x17, kHigh = 0x70, kHot = 0x1E, kHotCur = 0x74;

// "Item 01 ", "Item 02 ", ... each kWidth wide.
std::string Items(int n) {
  std::string block;
  for (int i = 1; i <= n; ++i) {
    char buf[32];
    // Each record is exactly eight characters, e.g. i = 7 gives "Item 07 ", so record i starts at
    // offset (i - 1) * kWidth, which the tests compare against.
    std::snprintf(buf, sizeof buf, "Item %02d ", i);
    block += buf;
  }
  return block;
}

// The wrap flag comes in as an int so that table rows can pass 0 or 1; any nonzero value turns
// wrapping on.
ListLook Look(int rows = kRows, int marker = 0, int wrap = 0) {
  ListLook look;
  look.normalAttr = kNormal;
  look.highlightAttr = kHigh;
  look.visibleRows = rows;
  look.hotMarker = marker;
  look.hotAttr = kHot;
  look.hotCurrentAttr = kHotCur;
  look.wrap = wrap != 0;
  return look;
}

// The picker's in-out arguments for one list. The row and col fields start at the window's first
// cell and come back holding a click's cell for events 1000 to 1002.
struct Pick {
  int current = 1, top = 1, event = 0, row = kWinRow, col = kWinCol;
};

class ListPickTest : public ::testing::Test, public Rig {
 protected:
  void SetUp() override { FillPattern(con); }
  // The count goes into the event slot first, because the picker reads it from there as the count
  // and overwrites it with the event.
  void Call(Pick& p, int countEvent, int wrap = 0) {
    p.event = countEvent;
    PickFromList(con, st, kWidth, items, p.current, p.top, p.event, Look(kRows, 0, wrap), p.row, p.col);
  }
  // Polls until the script has been delivered and acted on.
  void PollAll(Pick& p, int wrap = 0) {
    // Stops at the first nonzero event or once the backend has nothing left, so a click delivered
    // over several polls still reaches the picker.
    do Call(p, 0, wrap);
    while (hb->Pending() > 0 && p.event == 0);
  }
  // The item shown on window row `i` (0-based) and whether it is highlighted.
  std::string Shown(int i) { return TextAt(con, kWinRow + i, kWinCol, kWidth); }
  int AttrOf(int i) { return con.ReadAttr(kWinRow + i, kWinCol); }

  std::string items = Items(20);
  PickerState st;
};

TEST_F(ListPickTest, ShortListLeavesTheRowsBelow) {
  Screen before = con.screen();
  items = Items(3);
  Pick p;
  p.current = 9;  // clamped into the list
  // Three items in a five-row window: current 9 is pulled down to 3, only rows 3 to 5 are drawn,
  // and every cell from row 6 down keeps the pattern.
  Call(p, 3);
  EXPECT_EQ(p.event, 0);
  EXPECT_EQ(p.current, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Shown(i), Items(3).substr(size_t(i) * kWidth, kWidth));
    EXPECT_EQ(AttrOf(i), i == 2 ? kHigh : kNormal);
  }
  for (int r = kWinRow + 3; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(con.screen().Get(r, c), before.Get(r, c)) << r << "," << c;
  // Column 13 is one past the item width on the first row, so the window is exactly kWidth wide.
  EXPECT_EQ(con.screen().Get(kWinRow, kWinCol + kWidth), before.Get(kWinRow, kWinCol + kWidth));
}

struct MoveCase {
  const char* name;
  int current, top, key, wrap;
  int wantCurrent, wantTop;
};

TEST_F(ListPickTest, MovementKeys) {
  // With five rows, top follows current only as far as needed. Down from 5 at top 1 gives 6 and
  // top 2 (6 - 5 + 1). Wrapping Up from 1 lands on 20 with top 16. Home and End go to the first
  // and last visible row, 7 and 11 for top 7. PgUp from 13 at top 11 moves both by five, to 8 and
  // 6.
  const MoveCase cases[] = {
      {"Down", 3, 1, key::kDown, 0, 4, 1},
      {"Down scrolls one line", 5, 1, key::kDown, 0, 6, 2},
      {"Down at the end", 20, 16, key::kDown, 0, 20, 16},
      {"Down at the end, wrap", 20, 16, key::kDown, 1, 1, 1},
      {"Up scrolls one line", 6, 6, key::kUp, 0, 5, 5},
      {"Up at item 1", 1, 1, key::kUp, 0, 1, 1},
      {"Up at item 1, wrap", 1, 1, key::kUp, 1, 20, 16},
      {"Home", 9, 7, key::kHome, 0, 7, 7},
      {"End", 8, 7, key::kEnd, 0, 11, 7},
      {"Ctrl+PgUp", 9, 7, key::kCtrlPgUp, 0, 7, 7},
      {"Ctrl+PgDn", 8, 7, key::kCtrlPgDn, 0, 11, 7},
      {"Ctrl+Home", 9, 7, key::kCtrlHome, 0, 1, 1},
      {"Ctrl+End", 9, 7, key::kCtrlEnd, 0, 20, 16},
      {"PgUp a page", 13, 11, key::kPgUp, 0, 8, 6},
      {"PgUp less than a page above", 4, 3, key::kPgUp, 0, 1, 1},
      {"PgUp on item 1", 1, 1, key::kPgUp, 0, 1, 1},
      {"PgUp on item 1, wrap", 1, 1, key::kPgUp, 1, 20, 16},
      {"PgDn a page", 3, 2, key::kPgDn, 0, 8, 7},
      {"PgDn less than a page below", 14, 12, key::kPgDn, 0, 20, 16},
      {"PgDn on the last item", 20, 16, key::kPgDn, 0, 20, 16},
      {"PgDn on the last item, wrap", 20, 16, key::kPgDn, 1, 1, 1},
  };
  for (const MoveCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    Pick p;
    p.current = tc.current;
    p.top = tc.top;
    Call(p, 20, tc.wrap);  // draw, then a poll-only call acts on the key
    hb->Key(tc.key);
    Call(p, 0, tc.wrap);
    EXPECT_EQ(p.event, 0);
    EXPECT_EQ(p.current, tc.wantCurrent);
    EXPECT_EQ(p.top, tc.wantTop);
    // Row 0 must show record top, and only row current - top may carry the highlight.
    EXPECT_EQ(Shown(0), Items(20).substr(size_t(p.top - 1) * kWidth, kWidth));
    EXPECT_EQ(AttrOf(p.current - p.top), kHigh);
    for (int i = 0; i < kRows; ++i) {
      if (i != p.current - p.top) {
        EXPECT_EQ(AttrOf(i), kNormal) << i;
      }
    }
  }
}

// The wheel scrolls three lines; the highlight keeps its row, and goes on
// to the end where the window cannot scroll further.
TEST_F(ListPickTest, WheelScrollsThreeLines) {
  struct Case {
    int current, top, wheel, wantCurrent, wantTop;
  } const cases[] = {
      {1, 1, key::kWheelDown, 4, 4},
      {18, 15, key::kWheelDown, 20, 16},
      {10, 8, key::kWheelUp, 7, 5},
      {3, 2, key::kWheelUp, 1, 1},
  };
  for (const Case& tc : cases) {
    Pick p;
    p.current = tc.current;
    p.top = tc.top;
    Call(p, 20);
    // The wheel is sent over the window's first cell. From 1 at top 1 both move to 4; from 18 at
    // top 15, top can only reach 16 (20 - 5 + 1) and current runs on to 20.
    hb->Wheel(kWinRow, kWinCol, tc.wheel);
    Call(p, 0);
    EXPECT_EQ(p.event, 0);
    EXPECT_EQ(p.current, tc.wantCurrent) << tc.current << " " << tc.wheel;
    EXPECT_EQ(p.top, tc.wantTop) << tc.current << " " << tc.wheel;
    EXPECT_EQ(Shown(0), Items(20).substr(size_t(p.top - 1) * kWidth, kWidth));
  }
}

TEST_F(ListPickTest, PgUpJumpsThenWraps) {
  Pick p;
  p.current = 4;
  p.top = 3;
  // The key is queued before the drawing call, which then polls once and acts on it. From 4 at top
  // 3 less than a page lies above, so PgUp stops at 1; only the next PgUp, already on item 1,
  // wraps to 20.
  hb->Key(key::kPgUp);
  Call(p, 20, 1);
  EXPECT_EQ(p.current, 1);
  hb->Key(key::kPgUp);
  Call(p, 0, 1);
  EXPECT_EQ(p.current, 20);
  EXPECT_EQ(Shown(kRows - 1), "Item 20 ");
}

TEST_F(ListPickTest, OtherKeysAreHandedBack) {
  Pick p;
  Call(p, 20);
  // Keys the picker does not use come back unchanged as the event: plain characters, Enter and
  // Escape as well as extended keys. Current stays on item 1.
  for (int k : {int('a'), 13, 27, key::kF1, key::kIns, key::kLeft, key::kCtrlLeft}) {
    hb->Key(k);
    Call(p, 0);
    EXPECT_EQ(p.event, k);
    EXPECT_EQ(p.current, 1);
  }
  EXPECT_EQ(p.row, kWinRow);
  EXPECT_EQ(p.col, kWinCol);
}

TEST_F(ListPickTest, SingleAndDoubleClicks) {
  // A double click needs the second press within 8 ticks: 4 ticks gives 1003, while 12 and then 9
  // ticks each count as single clicks.
  con.SetDoubleClickTicks(8);
  Pick p;
  Call(p, 20);
  hb->Wait(20);
  hb->Click(kWinRow + 2, kWinCol + 3);  // item 3
  PollAll(p);
  EXPECT_EQ(p.event, 0);
  EXPECT_EQ(p.current, 3);
  EXPECT_EQ(AttrOf(2), kHigh);
  EXPECT_EQ(AttrOf(0), kNormal);

  hb->Wait(4);
  // Column 12 is the last column of the eight-column item, still inside it.
  hb->Click(kWinRow + 2, kWinCol + 7);
  PollAll(p);
  EXPECT_EQ(p.event, 1003) << "second click within the delay";
  EXPECT_EQ(p.current, 3);

  hb->Wait(12);
  hb->Click(kWinRow + 2, kWinCol);
  PollAll(p);
  EXPECT_EQ(p.event, 0) << "after the delay it is a single click again";
  hb->Wait(9);
  hb->Click(kWinRow + 4, kWinCol);
  PollAll(p);
  EXPECT_EQ(p.event, 0);
  EXPECT_EQ(p.current, 5);
  EXPECT_EQ(p.row, kWinRow) << "window position is only written back for 1000-1002";
}

TEST_F(ListPickTest, FirstClickAfterARedrawIsSingle) {
  con.SetDoubleClickTicks(8);
  Pick p;
  Call(p, 20);
  // Only 2 ticks after drawing, the first click is still single; a second click 2 ticks later is
  // the double.
  hb->Wait(2);
  hb->Click(kWinRow + 2, kWinCol);
  PollAll(p);
  EXPECT_EQ(p.event, 0) << "a click just after the list was drawn";
  EXPECT_EQ(p.current, 3);
  hb->Wait(2);
  hb->Click(kWinRow + 2, kWinCol);
  PollAll(p);
  EXPECT_EQ(p.event, 1003);
}

TEST_F(ListPickTest, HeldButtonRegistersOnce) {
  con.SetDoubleClickTicks(18);
  Pick p;
  Call(p, 20);
  hb->Wait(20);
  // The press on item 2 is held for 12 ticks while the pointer is dragged to item 4 and released.
  // Repeated polls of the held button must never yield 1003, but a fresh click 14 ticks after the
  // press, under the 18-tick delay, must.
  hb->Press(kWinRow + 1, kWinCol, kButtonLeft);
  hb->Wait(6);
  hb->Move(kWinRow + 3, kWinCol);  // dragged while held: the highlight follows
  hb->Wait(6);
  hb->Release(kWinRow + 3, kWinCol);
  int doubles = 0, calls = 0;
  do {
    Call(p, 0);
    doubles += p.event == 1003;
    ++calls;
  } while (hb->Pending() > 0);
  // More than three calls shows the held button was seen over several polls, not one.
  EXPECT_GT(calls, 3);
  EXPECT_EQ(doubles, 0);
  EXPECT_EQ(p.current, 4);
  hb->Wait(2);
  hb->Click(kWinRow + 3, kWinCol);
  PollAll(p);
  EXPECT_EQ(p.event, 1003) << "a new press within the delay is a double click";
}

TEST_F(ListPickTest, ButtonsAndPositions) {
  Pick p;
  p.current = 2;
  Call(p, 20);
  // Column 13 and row 8 are each one past the window and column 4 one before it, so all report
  // 1000 like a click far away. Both buttons together give 1005 on an item, and row and col are
  // then left unchecked.
  struct Case {
    const char* name;
    int row, col, buttons, event;
  } cases[] = {
      {"both on an item", kWinRow + 3, kWinCol, kButtonLeft | kButtonRight, 1005},
      {"primary outside", 20, 40, kButtonLeft, 1000},
      {"primary after the item width", kWinRow, kWinCol + kWidth, kButtonLeft, 1000},
      {"primary before the window", kWinRow, kWinCol - 1, kButtonLeft, 1000},
      {"primary below the window", kWinRow + kRows, kWinCol, kButtonLeft, 1000},
      {"secondary on an item", kWinRow + 3, kWinCol, kButtonRight, 1001},
      {"middle", 1, 80, kButtonMiddle, 1002},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    hb->Wait(1);
    hb->Click(tc.row, tc.col, tc.buttons);
    // Reset before each click because the picker wrote the last cell back into them.
    p.row = kWinRow;
    p.col = kWinCol;
    PollAll(p);
    EXPECT_EQ(p.event, tc.event);
    // No click moves the highlight off item 2, not even the secondary one on item 4.
    EXPECT_EQ(p.current, 2);
    if (tc.event != 1005) {
      EXPECT_EQ(p.row, tc.row);
      EXPECT_EQ(p.col, tc.col);
    }
  }
}

TEST_F(ListPickTest, LeftHanded) {
  // With left-handed set, the right button acts as primary (select, then double click) and the
  // left as secondary, returning 1001 with its cell.
  con.SetLeftHanded(true);
  Pick p;
  Call(p, 20);
  hb->Wait(20);
  hb->Click(kWinRow + 1, kWinCol, kButtonRight);
  PollAll(p);
  EXPECT_EQ(p.event, 0);
  EXPECT_EQ(p.current, 2);
  hb->Wait(2);
  hb->Click(kWinRow + 1, kWinCol, kButtonRight);
  PollAll(p);
  EXPECT_EQ(p.event, 1003);
  hb->Wait(2);
  hb->Click(kWinRow + 3, kWinCol, kButtonLeft);
  PollAll(p);
  EXPECT_EQ(p.event, 1001);
  EXPECT_EQ(p.current, 2);
  EXPECT_EQ(p.row, kWinRow + 3);
}

TEST_F(ListPickTest, DisplayOnlyDrawsAndLeavesInputAlone) {
  Pick p;
  Call(p, 20);
  p.current = 4;
  hb->Key('k');
  // Display-only redraws with current 4 and leaves the queued key for the caller. It draws the 20
  // items of the earlier drawing call, so row 4 shows item 5.
  Call(p, kPickDisplayOnly);
  EXPECT_EQ(p.event, 0);
  EXPECT_EQ(AttrOf(3), kHigh);
  EXPECT_EQ(Shown(4), "Item 05 ") << "the count of the last drawing call";
  EXPECT_EQ(con.KeyPoll(), 'k');
}

TEST_F(ListPickTest, HotMarker) {
  // Two eight-character records, each holding a marker that is not drawn, so each row is seven
  // columns wide. The character after the marker takes kHotCur on the current row and kHot
  // elsewhere, and column 12 keeps the background pattern.
  items = "~Alpha  Be~ta   ";
  Pick p;
  p.current = 2;
  p.event = 2;
  PickFromList(con, st, kWidth, items, p.current, p.top, p.event, Look(kRows, '~'), p.row, p.col);
  EXPECT_EQ(TextAt(con, kWinRow, kWinCol, 7), "Alpha  ");
  EXPECT_EQ(con.ReadAttr(kWinRow, kWinCol), kHot);
  EXPECT_EQ(con.ReadAttr(kWinRow, kWinCol + 1), kNormal);
  EXPECT_EQ(TextAt(con, kWinRow + 1, kWinCol, 7), "Beta   ");
  EXPECT_EQ(con.ReadAttr(kWinRow + 1, kWinCol + 2), kHotCur);
  EXPECT_EQ(con.ReadAttr(kWinRow + 1, kWinCol + 1), kHigh);
  EXPECT_NE(con.ReadChar(kWinRow, kWinCol + 7), ' ') << "the marker shortens the row";
}

TEST_F(ListPickTest, StringListForm) {
  // The first string is six long with a marker, so every item is five columns wide: a click on
  // column 10 is outside and returns 1000, while column 9 selects item 2. Wrapping is on, so Up
  // from item 1 goes to item 3.
  std::vector<std::string> list = {"~Red  ", "~Green", "B~lue "};
  Pick p;
  p.event = 3;
  auto call = [&] {
    PickFromList(con, st, list, p.current, p.top, p.event, Look(kRows, '~', 1), p.row, p.col);
  };
  call();
  EXPECT_EQ(TextAt(con, kWinRow + 2, kWinCol, 5), "Blue ");
  EXPECT_EQ(con.ReadAttr(kWinRow + 2, kWinCol + 1), kHot);
  hb->Key(key::kUp);
  call();
  EXPECT_EQ(p.current, 3) << "wraps to the last item";
  hb->Wait(20);
  hb->Click(kWinRow + 1, kWinCol + 5);  // the item width is 5
  p.event = 0;
  do call();
  while (hb->Pending() > 0 && p.event == 0);
  EXPECT_EQ(p.event, 1000);
  EXPECT_EQ(p.col, kWinCol + 5);
  p.row = kWinRow;  // the picker wrote the click back: the caller resets it
  p.col = kWinCol;
  hb->Wait(1);
  hb->Click(kWinRow + 1, kWinCol + 4);
  p.event = 0;
  do call();
  while (hb->Pending() > 0 && p.event == 0);
  EXPECT_EQ(p.event, 0);
  EXPECT_EQ(p.current, 2);
}

TEST_F(ListPickTest, BadArgumentsStayInBounds) {
  Screen before = con.screen();
  items = Items(3);
  Pick p;
  p.current = -5;
  p.top = 99;
  // Three records, top 99, current -5 and a count of 500; the test expects both top and current
  // pulled to 3.
  Call(p, 500);  // more items than the block holds
  EXPECT_EQ(p.top, 3);
  EXPECT_EQ(p.current, 3);
  hb->Key(key::kCtrlEnd);
  // Ctrl+End, then PgDn on the last item with wrap on, lands on item 1.
  hb->Key(key::kPgDn);
  Call(p, 0, 1);
  EXPECT_EQ(p.current, 1);
  FillPattern(con);
  before = con.screen();
  p.event = 4;
  PickFromList(con, st, kWidth, items, p.current, p.top, p.event, Look(0), p.row,
           p.col);  // no rows: one is drawn
  EXPECT_EQ(Shown(0), "Item 01 ");
  // Only row 3 is drawn for zero rows; row 4 keeps the pattern.
  EXPECT_EQ(con.screen().Get(kWinRow + 1, kWinCol), before.Get(kWinRow + 1, kWinCol));
  p.event = 5;
  PickFromList(con, st, 0, items, p.current, p.top, p.event, Look(), p.row,
           p.col);  // zero width: nothing to show
  // Row 24 leaves two screen rows for the window, and item 1 must show on the first of them.
  p.row = 24;
  p.event = 3;
  Call(p, 3);  // a window running off the bottom of the screen
  EXPECT_EQ(Shown(24 - kWinRow), "Item 01 ");
}

}  // namespace
}  // namespace ql3

namespace ql3 {
namespace {

// Random keys, clicks and calling values: the picker writes only inside its
// window and keeps current and top inside the list.
TEST(ListPickRandom, StaysInsideItsWindow) {
  // Keys the picker moves by, plus ones it hands back.
  const int kKeys[] = {
      'a',        13,        key::kDown,     key::kUp,      key::kPgUp,     key::kPgDn,
      key::kHome, key::kEnd, key::kCtrlHome, key::kCtrlEnd, key::kCtrlPgUp, key::kCtrlPgDn,
      key::kF1};
  // With nine rows from row 20 and eight columns from 76, the window would end at row 28 and
  // column 83, past a 25 by 80 screen.
  const int winRow = 20, winCol = 76, rows = 9;  // runs off the bottom and the right
  testing::Rig rig;
  testing::FillPattern(rig.con);
  Screen before = rig.con.screen();
  uint32_t seed = 99;
  // A linear congruential generator with a fixed seed, so each run replays the same 600 steps; the
  // low eight bits are dropped before taking the remainder.
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  std::string items = Items(15);
  PickerState st;
  int current = 1, top = 1;
  for (int i = 0; i < 600; ++i) {
    if (next(3) == 0) {
      // Clicks land within two cells of the window's first cell, on either side, with one of three
      // single button bits.
      rig.hb->Click(winRow + int(next(8)) - 2, winCol + int(next(8)) - 2, 1 << next(3));
    } else {
      rig.hb->Key(kKeys[next(sizeof kKeys / sizeof kKeys[0])]);
    }
    const int counts[] = {0, 0, 0, 15, 3, 1, 40, kPickDisplayOnly, -7};
    int event = counts[next(9)];
    // Three of the nine values are poll-only. For 0, display-only and the negative -7, n is -1 and
    // the bounds are not checked; 40, more than the block's 15 records, is checked as 15.
    int n = event == 0 || event == kPickDisplayOnly || event < 0 ? -1 : std::min(event, 15);
    int row = winRow, col = winCol;
    PickFromList(rig.con, st, kWidth, items, current, top, event, Look(rows, 0, int(next(2))), row,
             col);
    // After a drawing call with n items, top lies in 1..n and current lies between top and the
    // last visible row, never past n.
    if (n > 0) {
      ASSERT_GE(top, 1);
      ASSERT_LE(top, n);
      ASSERT_GE(current, top);
      ASSERT_LE(current, std::min(n, top + rows - 1));
    }
    if (current < 1 || current > 15) current = 1;  // as a caller would after its own moves
    if (top < 1 || top > 15) top = 1;
  }
  // Only cells above row 20 or left of column 76 are compared, because the window's own area may
  // change.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (r < winRow || c < winCol) {
        ASSERT_EQ(rig.con.screen().Get(r, c), before.Get(r, c)) << r << "," << c;
      }
}

}  // namespace
}  // namespace ql3
