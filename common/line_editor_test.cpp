/*
 * Tests for EditLine, run against a headless console rig. Each test first queues keys, pastes and
 * mouse events into the backend, then calls EditLine, which reads them from that queue. The tests
 * then check the returned text, length, exit code, cursor column and click cell, along with what
 * was drawn on the screen and the cursor shapes the backend recorded. A final randomized test
 * calls the editor again and again until the queued input is used up.
 */
#include "line_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "recording_backend.h"
#include "screen_text.h"

namespace ql3 {
namespace {

using testing::Rig;
using testing::TextAt;

constexpr int kRow = 5, kCol = 11;  // the field starts here
constexpr int kEdit = 0x1F, kExit = 0x70;
const int kAltC = key::AltLetter('C'), kAltR = key::AltLetter('R');

// Mirrors EditLine's reference parameters. The odd defaults for length and exit make it visible
// whether EditLine wrote them.
struct Result {
  std::string text;
  int length = -1, exit = -9999, row = kRow, col = kCol, cursor = 0, clears = 0;
};

class LineEditTest : public ::testing::Test, public Rig {
 protected:
  // Keys: ordinary characters as text, extended keys and mouse through `script`.
  Result Edit(const std::string& text, int cursor,
              const std::function<void(HeadlessBackend&)>& script, int clears = 0, int numbers = 0,
              int upper = 0) {
    // The whole script is queued before EditLine starts, so keys it leaves unread stay in the
    // backend for the test to inspect.
    script(*hb);
    Result r;
    r.text = text;
    r.cursor = cursor;
    r.clears = clears;
    // The width of r.text sets the field width. r.cursor is a screen column that the editor clamps
    // into the field.
    EditLine(con, r.text, r.length, r.exit, numbers, upper, kExit, kEdit, r.row, r.col, r.cursor,
             r.clears);
    return r;
  }
  static std::function<void(HeadlessBackend&)> Keys(std::vector<int> keys) {
    return [keys](HeadlessBackend& h) {
      for (int k : keys) h.Key(k);
    };
  }
};

TEST_F(LineEditTest, TypeAndEnter) {
  // Three typed characters move the cursor from cell 1 to cell 4, which is kCol + 3. Length stops
  // at the last non-blank, so it is 3.
  Result r = Edit("     ", kCol, Keys({'a', 'b', 'c', 13}));
  EXPECT_EQ(r.text, "abc  ");
  EXPECT_EQ(r.length, 3);
  EXPECT_EQ(r.exit, 13);
  EXPECT_EQ(r.cursor, kCol + 3);
  EXPECT_EQ(TextAt(con, kRow, kCol, 5), "abc  ");
  for (int c = kCol; c < kCol + 5; ++c) EXPECT_EQ(con.ReadAttr(kRow, c), kExit);
  EXPECT_EQ(con.ReadAttr(kRow, kCol + 5), 7) << "nothing beyond the field";
  // Enter was consumed and nothing else was queued, so the queue is empty.
  EXPECT_EQ(hb->Pending(), 0u);
}

// A paste is typed from the cursor: its first line, without control
// characters, cut at the field's end; it never ends the editing.
TEST_F(LineEditTest, PasteGoesIntoTheFieldCutAtItsEnd) {
  struct Case {
    const char* field;
    int cursor;
    const char* paste;
    bool insert;
    const char* want;
  };
  // In the second case, "overflowing" starts at cell 8 of 10: o, v and e fill cells 8 to 10, and
  // Paste stops at the last cell. In the third case, each inserted character drops the field's
  // last blank. In the fifth, the leading CR LF is skipped, only the first line is used, and the
  // tab and \x01 are below 32, leaving "abc". The literal is split after \x01 so that the hex
  // escape does not swallow the c.
  const Case cases[] = {
      {"..........", kCol + 2, "caf\x82", false, "..caf\x82...."},
      {"..........", kCol + 7, "overflowing", false, ".......ove"},
      {"abcdef    ", kCol + 1, "XY", true, "aXYbcdef  "},
      {"abcdef    ", kCol, "12345678901", true, "1234567890"},
      {"..........", kCol, "\r\na\tb\x01" "c\r\nrm -rf\r\n", false, "abc......."},
  };
  for (const Case& c : cases) {
    // The editor starts in insert mode when the cursor is at least 4 scan lines tall. 3..7 is 5
    // lines and gives insert; 6..7 is 2 lines and gives overwrite.
    if (c.insert) con.SetCursorShape(3, 7);  // a tall cursor: insert mode
    else con.SetCursorShape(6, 7);
    Result r = Edit(c.field, c.cursor, [&](HeadlessBackend& h) {
      h.Paste(c.paste);
      h.Key(13);
    });
    EXPECT_EQ(r.text, c.want) << c.paste;
    EXPECT_EQ(r.exit, 13) << c.paste;
  }
  // First-key-clears: a paste replaces the whole field too.
  Result r = Edit("old text  ", kCol + 3, [](HeadlessBackend& h) {
    h.Paste("new");
    h.Key(13);
  }, -1);
  EXPECT_EQ(r.text, "new       ");
}

TEST_F(LineEditTest, ControlCharactersAreNotTyped) {
  // Ctrl+A, Ctrl+Z and a line feed change nothing, not even a pending
  // first-key-clears; the house (127) is a character like any other.
  Result r = Edit("hello", kCol, Keys({1, 26, 10, 'x', 127, 13}), -1);
  // Keys 1, 26 and 10 are below a space, so the loop drops them without reaching Typed. The clear
  // stays pending until 'x' triggers it; 'x' is then replayed through pendingKey_ and 127 lands in
  // cell 2.
  EXPECT_EQ(r.text, "x\x7F   ");
  EXPECT_EQ(r.exit, 13);
  // Tab is the caller's: it ends the editing with the text as it was.
  r = Edit("hello", kCol + 2, Keys({9}), -1);
  EXPECT_EQ(r.exit, 9);
  EXPECT_EQ(r.text, "hello");
}

TEST_F(LineEditTest, EditColourWhileEditing) {
  Edit("ab", kCol, Keys({13}));
  const Screen* s =
      hb->LastShown([](const Screen& sc) { return sc.Get(kRow, kCol).attr == kEdit; });
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Get(kRow, kCol + 1), (Cell{'b', kEdit}));
}

TEST_F(LineEditTest, TypingIntoTheLastCellExitsWithTheCharacter) {
  // 'x' fills the last cell and Typed returns its code at once, so 'y' is never read.
  Result r = Edit("abcd ", kCol + 4, Keys({'x', 'y'}));
  EXPECT_EQ(r.exit, 'x');
  EXPECT_EQ(r.text, "abcdx");
  EXPECT_EQ(r.length, 5);
  EXPECT_EQ(r.cursor, kCol + 4);
  EXPECT_EQ(con.KeyPoll(), 'y') << "the y is left for the caller";
}

TEST_F(LineEditTest, FirstKeyClears) {
  Result r = Edit("hello", kCol + 2, Keys({'x', 13}), -1);
  EXPECT_EQ(r.text, "x    ");
  EXPECT_EQ(r.clears, 0);
  // The Right key resets the pending clear in Extended, so 'x' overwrites cell 2 instead of
  // blanking the field.
  r = Edit("hello", kCol, Keys({key::kRight, 'x', 13}), -1);
  EXPECT_EQ(r.text, "hxllo");
  r = Edit(
      "hello", kCol,
      [](HeadlessBackend& h) {
        h.Click(kRow, kCol + 3);
        h.Key('x');
        h.Key(13);
      },
      -1);
  EXPECT_EQ(r.text, "helxo") << "a click in the field ends first-key-clears";
  r = Edit(
      "hello", kCol,
      [](HeadlessBackend& h) {
        // Wait swallows a left press on the cursor's own cell and only ends the pending clear.
        h.Click(kRow, kCol);
        h.Key('x');
        h.Key(13);
      },
      -1);
  EXPECT_EQ(r.text, "xello") << "also a click on the cursor's own cell";
  r = Edit("hello", kCol, Keys({27}), -1);
  EXPECT_EQ(r.clears, 0);
  EXPECT_EQ(r.text, "hello");
}

// Both cursor and wantCursor are 1-based cells; the test converts them with kCol + n - 1.
struct ExitCase {
  const char* name;
  std::string text;
  int cursor;  // cell, 1-based
  std::vector<int> keys;
  int exit;
  std::string want;
  int wantCursor;
};

TEST_F(LineEditTest, KeysAndExits) {
  // End moves to the cell after the last non-blank, capped at the last cell. So "ab   " gives cell
  // 3, a full field gives cell 5 and a blank one gives cell 1. Alt+R restores the text but not the
  // cursor, which the three z's left on cell 4. A cursor of 40 is clamped to cell 3, where 'z'
  // fills the last cell and exits.
  const ExitCase cases[] = {
      {"Backspace on the first cell", "abc", 1, {8}, 8, "abc", 1},
      {"Left on the first cell", "abc", 1, {key::kLeft}, -75, "abc", 1},
      {"Right on the last cell", "abc", 3, {key::kRight}, -77, "abc", 3},
      {"Backspace deletes left", "abcd", 3, {8, 13}, 13, "acd ", 2},
      {"Delete", "abcd", 2, {key::kDel, 13}, 13, "acd ", 2},
      {"Home", "abcd", 4, {key::kHome, 13}, 13, "abcd", 1},
      {"End after the text", "ab   ", 1, {key::kEnd, 13}, 13, "ab   ", 3},
      {"End of a full field", "abcde", 1, {key::kEnd, 13}, 13, "abcde", 5},
      {"End of a blank field", "     ", 4, {key::kEnd, 13}, 13, "     ", 1},
      {"Alt+C", "hello", 4, {kAltC, 'z', 13}, 13, "z    ", 2},
      {"Alt+R undoes and keeps the cursor",
       "hello",
       1,
       {kAltC, 'z', 'z', 'z', kAltR, 13},
       13,
       "hello",
       4},
      {"Ctrl+Right is the caller's", "ab cd", 1, {key::kCtrlRight}, -116, "ab cd", 1},
      {"F1", "ab", 1, {key::kF1}, -59, "ab", 1},
      {"Up", "ab", 2, {key::kUp}, -72, "ab", 2},
      {"Alt+X", "ab", 1, {key::AltLetter('X')}, key::AltLetter('X'), "ab", 1},
      {"Esc keeps the changes on screen", "ab", 1, {'z', 27}, 27, "zb", 2},
      {"a control character is not typed", "ab", 1, {1, 13}, 13, "ab", 1},
      {"cursor clamped into the field", "abc", 40, {'z', 'y'}, 'z', "abz", 3},
  };
  for (const ExitCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    Result r = Edit(tc.text, kCol + tc.cursor - 1, Keys(tc.keys));
    EXPECT_EQ(r.exit, tc.exit);
    EXPECT_EQ(r.text, tc.want);
    EXPECT_EQ(r.cursor, kCol + tc.wantCursor - 1);
    EXPECT_EQ(r.row, kRow);
    EXPECT_EQ(r.col, kCol);
    // Drops keys left unread after an early exit, such as the 'y' of the last case, so they do not
    // reach the next case.
    con.FlushKeys();
  }
}

TEST_F(LineEditTest, InsertModeFromATallCursor) {
  con.SetCursorShape(0, 7);
  Result r = Edit("abcde", kCol, Keys({'x', 13}));
  EXPECT_EQ(r.text, "xabcd") << "the last character is lost";
  int start = 0, end = 0;
  con.GetCursorShape(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 7);
  const Frame& f = hb->LastFrame();
  // While editing, the colour insert shape was 3..7. On return, Run restored the caller's 0..7
  // shape.
  EXPECT_EQ(f.cursorStart, 3);  // shown while the editor waited for Enter
  EXPECT_EQ(f.cursorEnd, 7);

  r = Edit("abcde", kCol, Keys({key::kIns, 'x', 13}));
  EXPECT_EQ(r.text, "xbcde") << "Insert switches to overwrite";
  EXPECT_EQ(hb->LastFrame().cursorStart, 6);
}

TEST_F(LineEditTest, OverwriteFromAThinCursorAndMonoShapes) {
  // On a monochrome adapter the shapes are 12..13 for overwrite and 6..13 for insert. The caller's
  // 11..13 is 3 lines tall, so the editor starts in overwrite mode.
  hb->SetColour(false);  // a monochrome adapter
  con.SetCursorShape(11, 13);
  Result r = Edit("abcde", kCol, Keys({'x', 13}));
  EXPECT_EQ(r.text, "xbcde");
  EXPECT_EQ(hb->LastFrame().cursorStart, 12);
  EXPECT_EQ(hb->LastFrame().cursorEnd, 13);
  Edit("abcde", kCol, Keys({key::kIns, 13}));
  EXPECT_EQ(hb->LastFrame().cursorStart, 6);
  EXPECT_EQ(hb->LastFrame().cursorEnd, 13);
}

TEST_F(LineEditTest, CursorShownWhileEditingOnly) {
  con.HideCursor();
  Edit("ab", kCol, Keys({13}));
  EXPECT_TRUE(hb->LastFrame().cursorVisible);
  EXPECT_FALSE(con.CursorShown());
}

TEST_F(LineEditTest, NumbersOnlyAndUpperCase) {
  std::vector<int> keys;
  for (char c : std::string("1a2E3ex.+-Z")) keys.push_back(c);
  keys.push_back(13);
  // NumberKey rejects 'a', 'x' and 'Z', leaving 8 characters.
  Result r = Edit("          ", kCol, Keys(keys), 0, 1);
  EXPECT_EQ(r.text, "12E3e.+-  ");
  EXPECT_EQ(r.length, 8);

  // Alt+R restores original_, which the constructor already upper-cased, and the Ctrl+A is
  // ignored.
  r = Edit("mixed", kCol, Keys({kAltC, 'a', 'b', 1, kAltR, key::kEnd, 13}), 0, 0, 1);
  EXPECT_EQ(r.text, "MIXED") << "the text is shown upper-cased, also by Alt+R";

  // Put upper-cases the code through its reference, so the exit code for the last cell is 'E'.
  r = Edit("     ", kCol, Keys({'a', 'b', 'c', 'd', 'e'}), 0, 0, 1);
  EXPECT_EQ(r.exit, 'E');
  EXPECT_EQ(r.text, "ABCDE");
}

TEST_F(LineEditTest, MouseInsideAndOutsideTheField) {
  Result r = Edit("hello", kCol, [](HeadlessBackend& h) {
    h.Click(kRow, kCol + 3);
    h.Key('x');
    h.Key(13);
  });
  EXPECT_EQ(r.text, "helxo");

  r = Edit("hello", kCol, [](HeadlessBackend& h) { h.Click(kRow + 2, 40); });
  EXPECT_EQ(r.exit, 1000);
  EXPECT_EQ(r.row, kRow + 2);
  EXPECT_EQ(r.col, 40);
  EXPECT_EQ(r.cursor, kCol);

  // OnField ends at col_ + width - 1, so kCol + 5 is outside a 5-cell field.
  r = Edit("hello", kCol, [](HeadlessBackend& h) { h.Click(kRow, kCol + 5); });
  EXPECT_EQ(r.exit, 1000) << "the cell after the field is outside";
  EXPECT_EQ(r.col, kCol + 5);

  // Right and middle clicks exit even inside the field, and their cell is returned.
  r = Edit("hello", kCol, [](HeadlessBackend& h) { h.Click(kRow, kCol + 1, kButtonRight); });
  EXPECT_EQ(r.exit, 1001);
  EXPECT_EQ(r.col, kCol + 1);

  r = Edit("hello", kCol, [](HeadlessBackend& h) { h.Click(1, 1, kButtonMiddle); });
  EXPECT_EQ(r.exit, 1002);
  EXPECT_EQ(r.row, 1);

  con.SetLeftHanded(true);
  r = Edit("hello", kCol, [](HeadlessBackend& h) {
    h.Click(kRow, kCol + 2, kButtonRight);
    h.Key(13);
  });
  EXPECT_EQ(r.exit, 13) << "left-handed: the right button is the primary one";
  EXPECT_EQ(r.cursor, kCol + 2);
}

TEST_F(LineEditTest, HeldButtonFollowsWithoutSpinning) {
  Result r = Edit("hello", kCol, [](HeadlessBackend& h) {
    // The press moves the cursor to cell 2. While it is held there, Wait keeps looping on the
    // cursor's own cell. The move to cell 4 is a press on the field away from the cursor, so the
    // cursor follows it.
    h.Press(kRow, kCol + 1, kButtonLeft);
    h.Wait(30);  // held: the editor must sleep, not spin
    h.Move(kRow, kCol + 3);
    h.Wait(5);
    h.Release(kRow, kCol + 3);
    h.Wait(5);
    h.Key(13);
  });
  EXPECT_EQ(r.exit, 13);
  EXPECT_EQ(r.cursor, kCol + 3);
}

TEST_F(LineEditTest, PointerLeftAsFound) {
  con.ShowPointer();
  // EditLine pairs its HidePointer at entry with ShowPointer at exit, so the caller's pointer
  // state is what the test sees.
  Edit("ab", kCol, Keys({13}));
  EXPECT_TRUE(con.PointerShown());
  con.HidePointer();
  Edit("ab", kCol, Keys({13}));
  EXPECT_FALSE(con.PointerShown());
}

TEST_F(LineEditTest, EmptyFieldReturnsAtOnce) {
  hb->Key('x');
  std::string text;
  int length = 7, exit = 99, row = kRow, col = kCol, cursor = 3, clears = -1;
  // Empty text returns before anything is touched: no output is written and the queued 'x' stays
  // unread.
  EditLine(con, text, length, exit, 0, 0, kExit, kEdit, row, col, cursor, clears);
  EXPECT_EQ(length, 7);
  EXPECT_EQ(exit, 99);
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(clears, -1);
  EXPECT_EQ(con.KeyPoll(), 'x');
}

TEST_F(LineEditTest, FieldOffTheScreenKeepsItsText) {
  // A field that runs past the right edge: nothing is written outside the
  // screen and the cells beyond it keep their text.
  Result r;
  r.text = "0123456789";
  r.row = kRow;
  // A 10-cell field at column 76 runs past column 80. ReadBack takes the off-screen cells from
  // cells_, so "56789" survives.
  r.col = 76;
  r.cursor = 76;
  hb->Key(key::kEnd);
  hb->Key(13);
  EditLine(con, r.text, r.length, r.exit, 0, 0, kExit, kEdit, r.row, r.col, r.cursor, r.clears);
  EXPECT_EQ(r.text, "0123456789");
  EXPECT_EQ(r.exit, 13);
  EXPECT_EQ(TextAt(con, kRow, 76, 5), "01234");

  r = Result{};
  r.text = "abc";
  r.row = 40;  // below the screen
  // The whole field is off the screen, so all of its text comes from cells_, and 'x' replaces cell
  // 1.
  hb->Key('x');
  hb->Key(13);
  EditLine(con, r.text, r.length, r.exit, 0, 0, kExit, kEdit, r.row, r.col, r.cursor, r.clears);
  EXPECT_EQ(r.text, "xbc");
}

}  // namespace
}  // namespace ql3

namespace ql3 {
namespace {

// Random keys and clicks, the editor called again after every exit as its
// callers do: nothing outside the field changes and the text keeps its width.
TEST(LineEditRandom, StaysInsideItsField) {
  // 1 is a control key and is never typed. 255 and 0xE1 are within the typed range of ' ' to 255.
  const int kKeys[] = {'a',
                       'Z',
                       '7',
                       ' ',
                       1,
                       8,
                       13,
                       27,
                       key::kLeft,
                       key::kRight,
                       key::kHome,
                       key::kEnd,
                       key::kDel,
                       key::kIns,
                       key::kUp,
                       key::kCtrlLeft,
                       key::AltLetter('C'),
                       key::AltLetter('R'),
                       255,
                       0xE1};
  // Column 75 makes the field run past the right edge.
  for (int col : {1, 11, 75}) {
    testing::Rig rig;
    testing::FillPattern(rig.con);
    Screen before = rig.con.screen();
    // A linear congruential generator seeded per column, so each run is repeatable. The shift
    // drops the weakest low bits.
    uint32_t seed = 12345u + uint32_t(col);
    auto next = [&seed](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % n;
    };
    for (int i = 0; i < 400; ++i) {
      if (next(4) == 0) {
        // Rows 0..26 and columns 0..83 include cells off the screen. 1 << next(3) gives one of
        // three single-bit button masks.
        rig.hb->Click(int(next(27)), int(next(84)), 1 << next(3));
      } else {
        rig.hb->Key(kKeys[next(sizeof kKeys / sizeof kKeys[0])]);
      }
    }
    rig.hb->SetIdleLimitTicks(20);
    std::string text = "0123456789";
    // clears is -1 only for the first call, because EditLine resets it to 0.
    int length = 0, exit = 0, cursor = col + 3, clears = -1, calls = 0;
    try {
      for (;; ++calls) {
        // Reset on every call because a click exit overwrites row and col with the click's cell.
        int row = 25, c = col;
        EditLine(rig.con, text, length, exit, int(next(2)), int(next(2)), kExit, kEdit, row, c,
                 cursor, clears);
        ASSERT_EQ(text.size(), 10u);
        ASSERT_GE(cursor, col);
        ASSERT_LE(cursor, col + 9);
      }
    } catch (const ScriptExhausted&) {
    }
    // Many separate exits show that the loop really re-entered the editor many times.
    EXPECT_GT(calls, 20);
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        if (r != 25 || c < col || c > col + 9) {
          ASSERT_EQ(rig.con.screen().Get(r, c), before.Get(r, c)) << r << "," << c;
        }
  }
}

}  // namespace
}  // namespace ql3
