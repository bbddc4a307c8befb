// The full-screen editors' widgets: the menu bar, the switch, the number
// and the bottom-line question.
#include <gtest/gtest.h>

#include "bottomline.h"
#include "menubar.h"
#include "switchwidget.h"
#include "recording_backend.h"
#include "screen_text.h"

namespace ql3 {
namespace {

using testing::Rig;
using testing::TextAt;

// Two items start with B, so the letter cases can show a search that moves on from the current
// item and wraps round.
const std::vector<std::string> kItems{"Alpha", "Beta", "Gamma", "Bravo"};
const std::vector<std::string> kHelps{"first", "second", "third", "fourth"};

// One scripted run: the keys queued before MenuBar is called, the 1-based item current at the
// start, and the result expected, where 0 means no item was chosen.
struct MenuCase {
  std::vector<int> keys;
  int start, want;
};

TEST(MenuBarTest, KeysLettersAndClicks) {
  const MenuCase cases[] = {
      {{key::kEnter}, 2, 2},
      {{key::kLeft, key::kEnter}, 1, 4},       // wraps to the last
      {{key::kRight, key::kEnter}, 4, 1},      // wraps to the first
      {{key::kEnd, key::kHome, key::kEnter}, 3, 1},
      {{'b'}, 2, 4},                           // the next B after Beta is Bravo
      {{'B'}, 4, 2},                           // ... and wraps round
      {{'q', key::kEsc}, 1, 0},                // no Q: nothing
  };
  // Each case gets a fresh Rig, so keys left over from one case never reach the next.
  for (const MenuCase& c : cases) {
    Rig rig;
    for (int k : c.keys) rig.hb->Key(k);
    EXPECT_EQ(MenuBar(rig.con, kItems, kHelps, c.start, 1, MenuBarLook{}), c.want)
        << "start " << c.start << ", first key " << c.keys[0];
  }
  Rig rig;
  rig.hb->Click(1, 10);  // on "Beta" (columns 9-12)
  EXPECT_EQ(MenuBar(rig.con, kItems, kHelps, 1, 1, MenuBarLook{}), 2);
  // A secondary-button click ends the menu with 0, the same result Esc gives in the cases above.
  rig.hb->Click(1, 8, kButtonRight);
  EXPECT_EQ(MenuBar(rig.con, kItems, kHelps, 1, 1, MenuBarLook{}), 0);
}

TEST(MenuBarTest, DrawsItemsHotLettersAndHelp) {
  Rig rig;
  rig.hb->Key(key::kRight);
  // Only Right is scripted, so MenuBar moves to Beta and then waits for another key; the empty
  // script throws, and the screen stays as it was drawn with Beta current.
  EXPECT_THROW(MenuBar(rig.con, kItems, kHelps, 1, 1, MenuBarLook{}), ScriptExhausted);
  EXPECT_EQ(TextAt(rig.con, 1, 1, 26), " Alpha  Beta  Gamma  Bravo");
  EXPECT_EQ(rig.con.ReadAttr(1, 2), 116);   // hot letter, ordinary item
  EXPECT_EQ(rig.con.ReadAttr(1, 9), 12);    // hot letter, current item
  EXPECT_EQ(rig.con.ReadAttr(1, 10), 15);
  EXPECT_EQ(rig.con.ReadAttr(1, 80), 112);
  // The help text of the current item, Beta's "second", is shown on row 2 with a blank on each
  // side.
  EXPECT_EQ(TextAt(rig.con, 2, 1, 8), " second ");
}

TEST(MenuBarTest, LongMenusContinueOnAFurtherLine) {
  // Each item takes its length plus two cells, so the first two fill columns 1 to 77, and Cc would
  // start at column 78.
  std::vector<std::string> items{std::string(40, 'a'), std::string(33, 'b'), "Cc"};
  Rig rig;
  rig.hb->Key(key::kRight);
  rig.hb->Key(key::kRight);
  EXPECT_THROW(MenuBar(rig.con, items, {}, 1, 1, MenuBarLook{}), ScriptExhausted);
  EXPECT_EQ(TextAt(rig.con, 1, 1, 5), " Cc  ");  // at column 78 it would end past 79
}

TEST(SwitchTest, SlidesInFourStepsAndLandsThePointer) {
  Rig rig;
  const Zone z{6, 14, 7, 14};
  // In state 0 the knob is drawn in the lower cell, in the second colour, 12.
  DrawSwitch(rig.con, 0, z, 10, 12, false, false);
  EXPECT_EQ(rig.con.ReadChar(7, 14), 219);
  EXPECT_EQ(rig.con.ReadAttr(7, 14), 12);
  rig.con.ShowPointer();
  rig.con.Present();
  // The index of the last frame before the slide, so the first step recorded is the starting
  // picture.
  size_t before = rig.hb->Shots().size() - 1;
  DrawSwitch(rig.con, 1, z, 10, 12, true, true);
  std::vector<std::pair<int, int>> steps;  // (top, bottom) characters shown
  // Consecutive identical frames are collapsed, leaving one entry for each distinct picture of the
  // slide.
  for (size_t i = before; i < rig.hb->Shots().size(); ++i) {
    const Screen& sc = rig.hb->Shots()[i].screen;
    std::pair<int, int> s{sc.Get(6, 14).ch, sc.Get(7, 14).ch};
    if (steps.empty() || steps.back() != s) steps.push_back(s);
  }
  // The knob passes from the lower cell to the upper one through the half blocks, one step per
  // frame.
  const std::vector<std::pair<int, int>> want{{' ', 219}, {' ', 223}, {' ', ' '}, {220, ' '}};
  EXPECT_EQ(steps, want);
  EXPECT_EQ(rig.con.ReadChar(6, 14), 219);
  EXPECT_EQ(rig.con.ReadAttr(6, 14), 10);
  // The lower cell is left in colour 7 once the knob has moved off it.
  EXPECT_EQ(rig.con.ReadAttr(7, 14), 7);
  int b = 0, r = 0, c = 0;
  rig.con.MouseState(b, r, c);
  // The pointer ends on the knob's cell, row 6 and column 14, packed as row * 100 + column = 614.
  EXPECT_EQ(r * 100 + c, 614);
}

TEST(SwitchTest, NumbersShowTheirLastTwoDigits) {
  Rig rig;
  const Zone box{4, 42, 9, 58};
  // Only the last two digits are drawn, padded with a zero: 5 shows as "05", and 123 shows as
  // "23".
  for (auto [v, text] : {std::pair{5, "05"}, {16, "16"}, {123, "23"}}) {
    DrawNumber(rig.con, v, box, 7);
    // The digits appear at row 6, column 53, inside the box that spans rows 4 to 9 and columns 42
    // to 58.
    EXPECT_EQ(TextAt(rig.con, 6, 53, 2), text);
  }
}

TEST(BottomLineTest, AskYesNoByKeyOrClickAndRestoresTheRow) {
  Rig rig;
  // The bottom row is filled first, so the test can check that AskYesNo puts back both its
  // characters and its colour.
  rig.con.WriteText(25, 1, std::string(80, '#'), 0x1E);
  rig.hb->Keys("x");  // ignored
  rig.hb->Keys("n");
  EXPECT_EQ(AskYesNo(rig.con, "Save (Y/N)?", 79), 'N');
  // The question has to be found among the frames shown, because once it is answered the row is
  // restored.
  const Screen* asked =
      rig.hb->LastShown([](const Screen& s) { return TextAt(s, 25, 35, 13) == "Save (Y/N)? N"; });
  ASSERT_NE(asked, nullptr);  // centred at 40 - 11/2 = 35, the answer after a blank
  EXPECT_EQ(asked->Get(25, 1).attr, 79);
  EXPECT_EQ(TextAt(rig.con, 25, 1, 80), std::string(80, '#'));
  EXPECT_EQ(rig.con.ReadAttr(25, 1), 0x1E);

  rig.hb->Click(25, 41);  // the Y of "(Y/N)"
  EXPECT_EQ(AskYesNo(rig.con, "Save (Y/N)?", 79), 'Y');
}

TEST(BottomLineTest, NoticeEndsOnAnyClick) {
  Rig rig;
  // A click of any button ends the notice, even one far from the notice's text.
  rig.hb->Click(3, 3, kButtonRight);
  Notice(rig.con, "Hello", 15);
  EXPECT_TRUE(rig.hb->LastShown([](const Screen& s) { return TextAt(s, 25, 38, 5) == "Hello"; }));
  // After the click the notice's cells are blank again.
  EXPECT_EQ(TextAt(rig.con, 25, 38, 5), "     ");
}

}  // namespace
}  // namespace ql3
