/*
 * Exercises the console against a headless backend whose scripted keys, clicks, waits and host
 * settings supply the input and whose virtual clock measures the waits. The fixture builds a
 * console for each fixture test and keeps a raw pointer to the backend that console owns. Through
 * that pointer, tests queue input and read presented frames, bell counts and pending events.
 * Screen cells are addressed from row 1, column 1. A script that runs out of input throws
 * ScriptExhausted, which some tests use to end an otherwise endless loop.
 */
#include "console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "console_impl.h"
#include "fatal.h"
#include "framestyles.h"
#include "headless.h"
#include "speaker_log.h"
#include "strutil.h"

namespace ql3 {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(); }
  // Rebuilds the console with the given row count and host abilities; the defaults give a 25 by 80
  // colour screen with a mouse. The raw pointer hb stays valid only while con owns that backend,
  // so a later Make repoints both together.
  void Make(int rows = 25, bool mouse = true, bool colour = true) {
    con.reset();
    auto b = std::make_unique<HeadlessBackend>();
    hb = b.get();
    hb->SetMouse(mouse);
    hb->SetColour(colour);
    // The console takes ownership of the backend here, which is why hb is taken from b before the
    // move.
    con = std::make_unique<Console>(std::move(b), rows, 80);
  }
  std::string Text(int row, int col, int len) const {
    std::string s;
    // Reads len cells along one row as characters, with no bounds handling of its own; off-screen
    // cells come back as whatever ReadChar gives for them.
    for (int i = 0; i < len; ++i) s += char(con->ReadChar(row, col + i));
    return s;
  }
  HeadlessBackend* hb = nullptr;
  std::unique_ptr<Console> con;
};

// ---- Screen output ----

TEST_F(ConsoleTest, WriteTextTouchesOnlyItsCellsAndNeverTheCursor) {
  con->SetCursor(10, 10);
  con->WriteText(3, 5, "abcdef", 0x1E);
  con->WriteText(3, 5, "XY", 0x70);
  EXPECT_EQ(Text(3, 5, 6), "XYcdef");
  EXPECT_EQ(con->ReadAttr(3, 6), 0x70);
  EXPECT_EQ(con->ReadAttr(3, 7), 0x1E);
  // Column 11 is one past the six cells written, so it keeps the cleared screen's attribute 7.
  EXPECT_EQ(con->ReadAttr(3, 11), 7);
  EXPECT_EQ(con->CursorRow(), 10);
  EXPECT_EQ(con->CursorCol(), 10);
}

TEST_F(ConsoleTest, WritesOutsideTheScreenAreIgnored) {
  std::vector<uint8_t> before;
  // The whole screen before and after must match, so every out-of-range call below must leave each
  // cell alone.
  con->SaveScreen(before);
  // Row 0 is off screen, like row 26 and column 81, because rows run 1..25 and columns 1..80.
  con->WriteText(0, 1, "xx", 0x4F);
  con->WriteText(26, 1, "xx", 0x4F);
  con->WriteChar(5, 81, 'x', 0x4F);
  con->WriteDown(-3, 0, "abc", 0x4F);
  con->FillBox(-5, -5, 0, 100, 0x4F);
  con->PaintBox(26, 1, 99, 99, 0x4F);
  con->DrawFrame(30, 90, 40, 120, 1, 0x4F);
  con->RestoreBox(26, 81, 30, 90, std::vector<uint8_t>(200, 'x'));
  std::vector<uint8_t> after;
  con->SaveScreen(after);
  EXPECT_EQ(before, after);
  // Reads outside the screen give a blank with attribute 7, the same as a cleared cell.
  EXPECT_EQ(con->ReadChar(0, 0), ' ');
  EXPECT_EQ(con->ReadAttr(99, 99), 7);
  // A string that runs off the right edge is cut there.
  con->WriteText(1, 78, "abcdef", 7);
  EXPECT_EQ(Text(1, 78, 3), "abc");
  // The cut text does not wrap onto the next row.
  EXPECT_EQ(con->ReadChar(2, 1), ' ');
}

TEST_F(ConsoleTest, WriteHotHidesTheMarkerAndColoursTheNextCharacter) {
  con->WriteText(2, 1, "..........", 0x11);
  // The marker takes no cell, so "E%xit" fills four cells, and the cells after it keep their old
  // text and 0x11.
  con->WriteHot(2, 1, "E%xit", '%', 0x70, 0x74);
  EXPECT_EQ(Text(2, 1, 6), "Exit..");
  EXPECT_EQ(con->ReadAttr(2, 1), 0x70);
  EXPECT_EQ(con->ReadAttr(2, 2), 0x74);
  EXPECT_EQ(con->ReadAttr(2, 3), 0x70);
  EXPECT_EQ(con->ReadAttr(2, 5), 0x11);
  // A marker at the start makes the first letter the hot one.
  con->WriteHot(3, 1, "%Quit", '%', 0x70, 0x74);
  EXPECT_EQ(Text(3, 1, 4), "Quit");
  EXPECT_EQ(con->ReadAttr(3, 1), 0x74);
}

TEST_F(ConsoleTest, FillBoxWithAttribute255KeepsTheColours) {
  con->WriteText(4, 4, "abc", 0x1E);
  con->WriteText(5, 4, "def", 0x4F);
  // Attribute 255 means blank the characters but keep each cell's colour; the 2 by 2 box covers
  // columns 4 and 5 only.
  con->FillBox(4, 4, 5, 5, 255);
  EXPECT_EQ(Text(4, 4, 3), "  c");
  EXPECT_EQ(Text(5, 4, 3), "  f");
  EXPECT_EQ(con->ReadAttr(4, 4), 0x1E);
  EXPECT_EQ(con->ReadAttr(5, 5), 0x4F);
  con->FillBox(4, 4, 4, 4, 0x20);
  EXPECT_EQ(con->ReadAttr(4, 4), 0x20);
  // PaintBox does the opposite: new attribute, characters kept.
  con->PaintBox(5, 4, 5, 6, 0x07);
  EXPECT_EQ(Text(5, 4, 3), "  f");
  EXPECT_EQ(con->ReadAttr(5, 6), 0x07);
}

TEST_F(ConsoleTest, SaveBoxKeepsCharacterThenAttributeAndRestoresThem) {
  con->WriteText(10, 20, "ab", 0x12);
  con->WriteText(11, 20, "cd", 0x34);
  std::vector<uint8_t> buf;
  con->SaveBox(10, 20, 11, 21, buf);
  // Two rows by two columns give eight bytes, row by row, each cell as character then attribute.
  EXPECT_EQ(buf, (std::vector<uint8_t>{'a', 0x12, 'b', 0x12, 'c', 0x34, 'd', 0x34}));
  con->ClearScreen();
  con->RestoreBox(20, 1, 21, 2, buf);  // anywhere, same shape
  EXPECT_EQ(Text(20, 1, 2), "ab");
  EXPECT_EQ(Text(21, 1, 2), "cd");
  EXPECT_EQ(con->ReadAttr(21, 2), 0x34);
  // The whole screen round trip.
  std::vector<uint8_t> all, again;
  con->SaveScreen(all);
  // 25 rows times 80 columns times 2 bytes gives 4000 bytes.
  EXPECT_EQ(all.size(), 25u * 80u * 2u);
  con->ClearScreen();
  con->RestoreScreen(all);
  con->SaveScreen(again);
  EXPECT_EQ(all, again);
}

TEST_F(ConsoleTest, FrameStylesDrawTheirCharacters) {
  // Style 0 is skipped here because it draws the caller's character instead of a style's set.
  for (int style = 1; style < kFrameStyleCount; ++style) {
    SCOPED_TRACE(style);
    con->ClearScreen();
    con->WriteText(3, 3, "in", 0x11);
    // The frame spans rows 2..5 and columns 2..10, and only its border cells change.
    con->DrawFrame(2, 2, 5, 10, style, 0x1F);
    const FrameChars& f = kFrameStyles[size_t(style)];
    EXPECT_EQ(con->ReadChar(2, 2), f.topLeft);
    EXPECT_EQ(con->ReadChar(2, 10), f.topRight);
    EXPECT_EQ(con->ReadChar(5, 2), f.bottomLeft);
    EXPECT_EQ(con->ReadChar(5, 10), f.bottomRight);
    EXPECT_EQ(con->ReadChar(2, 5), f.top);
    EXPECT_EQ(con->ReadChar(5, 5), f.bottom);
    EXPECT_EQ(con->ReadChar(4, 2), f.left);
    EXPECT_EQ(con->ReadChar(4, 10), f.right);
    EXPECT_EQ(con->ReadAttr(4, 10), 0x1F);
    EXPECT_EQ(Text(3, 3, 2), "in");  // the inside is left alone
    EXPECT_EQ(con->ReadChar(1, 1), ' ');
    EXPECT_EQ(con->ReadChar(6, 11), ' ');
  }
  // After the loop, the last style drawn still stands on the screen.
  EXPECT_EQ(con->ReadChar(2, 2), 219);  // style 10 corners
  // Style 0 and unknown styles put the given character on every edge.
  for (int style : {0, 11, -1}) {
    // The extra argument is the character used on every edge when the style has no set of its own.
    con->DrawFrame(2, 2, 5, 10, style, 0x2A, '*');
    EXPECT_EQ(con->ReadChar(2, 2), '*');
    EXPECT_EQ(con->ReadChar(4, 10), '*');
    EXPECT_EQ(con->ReadChar(5, 6), '*');
  }
}

TEST_F(ConsoleTest, WriteDownSwapAttrAndImages) {
  // Writes one character per row going down column 7, so "abc" ends at row 4.
  con->WriteDown(2, 7, "abc", 0x08);
  EXPECT_EQ(con->ReadChar(4, 7), 'c');
  EXPECT_EQ(con->ReadChar(2, 8), ' ');
  // Only cells within rows 1..3 whose attribute is 8 become 7.
  con->SwapAttr(1, 1, 3, 80, 8, 7);
  EXPECT_EQ(con->ReadAttr(2, 7), 7);
  EXPECT_EQ(con->ReadAttr(4, 7), 8);  // outside the rectangle

  std::vector<uint8_t> image(4000);
  // Each cell of the 80-column image gets a letter cycling A..Z and an attribute equal to its
  // zero-based row, so attributes identify the source row.
  for (size_t i = 0; i < 2000; ++i) {
    image[2 * i] = uint8_t('A' + i % 26);
    image[2 * i + 1] = uint8_t(i / 80);
  }
  con->ClearScreen();
  // Copies rows 3..4 and columns 5..6 from the same place in the image; (3,5) is zero-based row 2,
  // column 4, and row 4 has attribute 3.
  con->ShowImageRect(image.data(), 3, 5, 4, 6);
  EXPECT_EQ(con->ReadChar(3, 5), image[2 * (2 * 80 + 4)]);
  EXPECT_EQ(con->ReadAttr(4, 6), 3);
  EXPECT_EQ(con->ReadChar(3, 7), ' ');
  EXPECT_EQ(con->ReadChar(2, 5), ' ');
  con->ShowImage(image.data());
  // Cell (25,80) is cell 1999, so its character is byte 3998 and its attribute is 1999 / 80 = 24.
  EXPECT_EQ(con->ReadChar(25, 80), image[3998]);
  EXPECT_EQ(con->ReadAttr(25, 80), 24);
}

TEST_F(ConsoleTest, ClearScreenAndPrintLine) {
  con->WriteText(1, 1, "x", 0x4F);
  con->ClearScreen();
  EXPECT_EQ(con->ReadChar(1, 1), ' ');
  EXPECT_EQ(con->ReadAttr(1, 1), 7);
  con->SetCursor(24, 1);
  // Printing moves the cursor to column 1 of the next row.
  con->PrintLine("first");
  EXPECT_EQ(con->CursorRow(), 25);
  EXPECT_EQ(con->CursorCol(), 1);
  // Printing on the last row writes there and then scrolls up one row, leaving row 25 blank.
  con->PrintLine("second");  // at the bottom: the screen scrolls
  EXPECT_EQ(Text(23, 1, 5), "first");
  EXPECT_EQ(Text(24, 1, 6), "second");
  EXPECT_EQ(con->CursorRow(), 25);
  EXPECT_EQ(Text(25, 1, 6), "      ");
}

// ---- Mode, BIOS data area, palette ----

TEST_F(ConsoleTest, BiosDataAreaFollowsTheMode) {
  DosMemory& mem = con->dosMemory();
  // The word at 0x44A holds the column count and the byte at 0x484 holds the row count minus one.
  EXPECT_EQ(mem.Word(0x44A), 80);
  EXPECT_EQ(mem.Byte(0x484), 24);
  ASSERT_TRUE(con->SetRows(50));
  EXPECT_EQ(con->Rows(), 50);
  EXPECT_EQ(mem.Byte(0x484), 49);
  con->SetCursor(3, 7);
  // The cursor bytes are zero-based, column first: (3,7) is stored as 6 then 2.
  EXPECT_EQ(mem.Byte(0x450), 6);
  EXPECT_EQ(mem.Byte(0x451), 2);
}

TEST_F(ConsoleTest, RowsOfferedByAdapterClass) {
  struct Case {
    int adapter, rows;
    bool offered;
  } cases[] = {{kAdapterVga, 25, true}, {kAdapterVga, 28, true}, {kAdapterVga, 43, true},
               {kAdapterVga, 50, true}, {kAdapterVga, 30, false}, {kAdapterEga, 43, true},
               {kAdapterEga, 28, false}, {kAdapterEga, 50, false}, {kAdapterMono, 25, true},
               {kAdapterMono, 43, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.adapter) + "/" + std::to_string(c.rows));
    con->ForceAdapter(c.adapter);
    // The marker shows whether the screen was touched: an offered mode clears it, and a refused
    // one leaves it as it was.
    con->WriteText(1, 1, "x", 7);
    EXPECT_EQ(con->SetRows(c.rows), c.offered);
    EXPECT_EQ(con->ReadChar(1, 1), c.offered ? ' ' : 'x');
    if (c.offered) {
      EXPECT_EQ(con->Rows(), c.rows);
    }
  }
}

TEST_F(ConsoleTest, SmallHostIsAskedToGrowAndTheModeStillSet) {
  // The host shows only 25 rows, yet a 43-row mode is accepted and the backend is asked to grow to
  // 43.
  hb->SetHostRows(25);
  EXPECT_TRUE(con->SetRows(43));
  EXPECT_EQ(con->Rows(), 43);
  EXPECT_EQ(hb->RequestedRows(), 43);
}

TEST_F(ConsoleTest, AdapterFollowsTheHostUnlessForced) {
  EXPECT_EQ(con->Adapter(), kAdapterVga);
  EXPECT_TRUE(con->ColourScreen());
  // A host without colour makes the console pick the mono adapter, and the byte at 0x449 then
  // reads 7.
  Make(25, true, false);
  EXPECT_EQ(con->Adapter(), kAdapterMono);
  EXPECT_FALSE(con->ColourScreen());
  EXPECT_EQ(con->dosMemory().Byte(0x449), 7);
  con->ForceAdapter(kAdapterEga);
  EXPECT_EQ(con->Adapter(), kAdapterEga);
  EXPECT_TRUE(con->ColourScreen());
}

TEST_F(ConsoleTest, PaletteAndDacDefaultsAndChanges) {
  std::array<uint8_t, 17> want = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63, 0};
  EXPECT_EQ(con->ReadPalette(), want);
  int r, g, b;
  con->GetDac(20, r, g, b);  // brown
  EXPECT_EQ(std::tie(r, g, b), std::make_tuple(42, 21, 0));
  con->GetDac(63, r, g, b);
  EXPECT_EQ(std::tie(r, g, b), std::make_tuple(63, 63, 63));
  con->GetDac(57, r, g, b);  // bright blue
  EXPECT_EQ(std::tie(r, g, b), std::make_tuple(21, 21, 63));
  // Register 16 is the seventeenth entry of the palette array.
  con->SetPaletteRegister(16, 1);
  con->SetPaletteRegister(3, 62);
  con->SetDac(3, 10, 20, 30);
  EXPECT_EQ(con->ReadPalette()[16], 1);
  EXPECT_EQ(con->ReadPalette()[3], 62);
  con->GetDac(3, r, g, b);
  EXPECT_EQ(std::tie(r, g, b), std::make_tuple(10, 20, 30));
  // Present hands the palette and DAC values to the backend within the frame.
  con->Present();
  EXPECT_EQ((*hb->LastFrame().egaPalette)[3], 62);
  EXPECT_EQ((*hb->LastFrame().dac)[3][2], 30);
}

// ---- Keyboard ----

TEST_F(ConsoleTest, FedKeysComeBeforeTypedOnesAndPollDoesNotWait) {
  hb->Keys("ab");
  // Fed keys are read before anything the backend has queued.
  con->FeedKeys({'x', key::kF1});
  EXPECT_EQ(con->KeyPoll(), 'x');
  EXPECT_EQ(con->KeyPoll(), key::kF1);
  EXPECT_EQ(con->KeyPoll(), 'a');
  EXPECT_EQ(con->KeyPoll(), 'b');
  // With nothing queued, KeyPoll returns 0 at once instead of waiting.
  EXPECT_EQ(con->KeyPoll(), 0);
  std::vector<int> many(20, 'k');
  con->FeedKeys(many);
  int n = 0;
  while (con->KeyPoll() == 'k') ++n;
  // Only 15 of the 20 fed keys come back; the rest are dropped.
  EXPECT_EQ(n, 15);
}

TEST_F(ConsoleTest, ShiftStateComesFromTheLatestKeyAndScrollLockToggles) {
  hb->Keys("A");
  ShiftState ctrl;
  ctrl.ctrl = true;
  hb->Key(key::kCtrlLeft, ctrl);
  hb->Key(key::kScrollLock);
  hb->Key('z');
  EXPECT_EQ(con->KeyPoll(), 'A');
  // Shift() reflects the shift state carried by the key just read, and bit 0x02 of the byte at
  // 0x417 follows it.
  EXPECT_TRUE(con->Shift().shift);
  EXPECT_EQ(con->dosMemory().Byte(0x417) & 0x02, 0x02);
  EXPECT_EQ(con->KeyPoll(), key::kCtrlLeft);
  EXPECT_FALSE(con->Shift().shift);
  EXPECT_TRUE(con->Shift().ctrl);
  EXPECT_EQ(con->KeyPoll(), 'z');  // Scroll Lock is never read as a key
  EXPECT_TRUE(con->Shift().scrollLock);
  EXPECT_EQ(con->dosMemory().Byte(0x417) & 0x10, 0x10);
  // A second Scroll Lock toggles the state off and is still not returned as a key, so the poll
  // reads 0.
  hb->Key(key::kScrollLock);
  EXPECT_EQ(con->KeyPoll(), 0);
  EXPECT_FALSE(con->Shift().scrollLock);
  EXPECT_EQ(con->dosMemory().Byte(0x417) & 0x10, 0);
}

TEST_F(ConsoleTest, KeyCodesFoldOnlyLowerCaseLetters) {
  EXPECT_EQ(FoldUpper('a'), 'A');
  EXPECT_EQ(FoldUpper('z'), 'Z');
  EXPECT_EQ(FoldUpper('{'), '{');
  EXPECT_EQ(FoldUpper(0x84), 0x84);
  EXPECT_EQ(FoldUpper(key::kF1), key::kF1);
  // Only letters have an Alt code; any other character gives 0.
  EXPECT_EQ(key::AltLetter('a'), -30);
  EXPECT_EQ(key::AltLetter('C'), -46);
  EXPECT_EQ(key::AltLetter('R'), -19);
  EXPECT_EQ(key::AltLetter('1'), 0);
}

// A loop that does nothing between its looks is waiting for input: it
// goes into one wait without a time limit. Every screen sent is complete:
// the pointer its loop shows after its first look is on the first one.
TEST(ConsoleIdle, AnIdleLoopWaitsForInputWithoutATimeLimit) {
  // Records, for each frame sent, whether the pointer was visible, so the test can check that
  // every frame shows it.
  struct Frames : HeadlessBackend {
    std::vector<bool> pointer;
    void Present(const Frame& f) override {
      HeadlessBackend::Present(f);
      pointer.push_back(f.pointerVisible);
    }
  };
  auto* hb = new Frames;
  Console con{std::unique_ptr<Backend>(hb)};
  // One pass of a typical idle loop: a key look, then a mouse look only when no key came, then
  // showing the pointer.
  auto pass = [&con] {
    int k = con.KeyPoll();
    int b, r, c;
    if (k == 0) con.MouseState(b, r, c);
    con.ShowPointer();
    return k;
  };
  con.WriteText(1, 1, "idle", 7);
  // 18 ticks per second times 3600 seconds is roughly an hour of virtual time before the key
  // arrives.
  hb->Wait(18 * 3600);  // an hour of nothing, then a key
  hb->Keys("k");
  int k = 0, passes = 0;
  while (k == 0 && passes < 100) k = pass(), ++passes;
  EXPECT_EQ(k, 'k');
  EXPECT_LE(passes, 4);
  // A handful of passes and backend polls across that hour shows the loop slept instead of
  // spinning.
  EXPECT_LE(hb->PollCount(), 10);
  EXPECT_EQ(hb->pointer, std::vector<bool>(hb->pointer.size(), true));
  EXPECT_EQ(hb->LastFrame().screen->Get(1, 1).ch, 'i');
  // With nothing left to come, the wait is the end of the script at once,
  // without a tick of virtual time spent on looking.
  uint64_t before = hb->NowMicros();
  EXPECT_THROW(
      for (;;) {
        pass();
        con.WriteText(1, 1, "idle", 7);  // the same text again changes nothing
      },
      ScriptExhausted);
  // The script ran dry on the first wait, so the virtual clock has not moved.
  EXPECT_EQ(hb->NowMicros(), before);
}

// A loop that draws, reads the clock or sleeps between its looks looks at
// most twice a tick: it runs with the timer and never spins. Looks that
// find input never wait.
TEST_F(ConsoleTest, ABusyLoopLooksTwiceATick) {
  // The high idle limit lets only the between-look work decide the pacing, not an idle cut-off.
  hb->SetIdleLimitTicks(1000);
  const std::vector<std::function<void(int)>> between = {
      [this](int) { con->Ticks(); },
      [this](int i) { con->WriteChar(1, 1, '0' + i % 10, 7); },
  };
  for (const auto& work : between) {
    uint64_t start = hb->NowMicros();
    for (int i = 0; i < 100; ++i) {
      EXPECT_EQ(con->KeyPoll(), 0);
      work(i);
      int b, r, c;
      con->MouseState(b, r, c);
    }
    // Microseconds are turned into ticks at 18.2065 per second; 100 passes of two looks each
    // should take about 100 ticks, one tick per two looks.
    double ticks = double(hb->NowMicros() - start) * 18.2065 / 1e6;
    EXPECT_GE(ticks, 98.0);
    EXPECT_LE(ticks, 101.0);
  }
  hb->Keys("abc");
  uint64_t t = hb->NowMicros();
  EXPECT_EQ(con->KeyPoll(), 'a');
  EXPECT_EQ(con->KeyPoll(), 'b');
  EXPECT_EQ(con->KeyPoll(), 'c');
  // Looks that find a key waiting take no virtual time.
  EXPECT_EQ(hb->NowMicros(), t);
}

// The count starts where the PC's did: the ticks since local midnight, so
// each run seeds the random generator differently.
TEST(ConsoleClock, TicksCountFromLocalMidnight) {
  struct AtTen : HeadlessBackend {
    uint64_t MicrosSinceMidnight() override { return 36000ull * 1'000'000u; }
  };
  Console con(std::make_unique<AtTen>());
  // 36000 seconds times 18.2065 gives 655434 ticks; its low 16 bits are 74, and the high word at
  // 0x46E is 655434 >> 16 = 10.
  EXPECT_EQ(con.Ticks(), 74);  // 655434 ticks since midnight, 16 bits of them
  EXPECT_EQ(con.dosMemory().Word(0x46E), 10);
  // Pause sleeps to the start of the fifth tick after the current one, so the count moves from 74
  // to 79.
  con.Pause(5);
  EXPECT_EQ(con.Ticks(), 79);
}

// Pastes and the wheel reach only the loops that take them: anywhere else
// a paste rings the bell and types nothing, so it never runs commands.
TEST_F(ConsoleTest, PasteAndWheelOnlyWhereTaken) {
  auto nextKey = [this] {
    // Polls up to ten times, because a single look may find nothing while scripted input is still
    // on its way.
    for (int i = 0; i < 10; ++i)
      if (int k = con->KeyPoll()) return k;
    return 0;
  };
  hb->Paste("d\r\nq");
  hb->Wheel(5, 5, key::kWheelDown);
  hb->Keys("x");
  // The paste and the wheel come first, but neither is handed over; the paste rings the bell once.
  EXPECT_EQ(nextKey(), 'x');
  EXPECT_EQ(hb->BellCount(), 1);
  con->TakeAlso(Console::kTakePaste | Console::kTakeWheel);
  hb->Paste("caf\x82");
  hb->Wheel(5, 5, key::kWheelUp);
  EXPECT_EQ(nextKey(), key::kPaste);
  // The pasted text comes back byte for byte, once; a second take returns an empty string.
  EXPECT_EQ(con->TakePaste(), "caf\x82");
  EXPECT_EQ(con->TakePaste(), "");
  EXPECT_EQ(nextKey(), key::kWheelUp);
  // Pastes that are taken do not ring the bell.
  EXPECT_EQ(hb->BellCount(), 1);
}

TEST_F(ConsoleTest, AWaitPresentsTheScreenFirst) {
  con->WriteText(1, 1, "shown", 7);
  hb->Keys("q");
  EXPECT_EQ(con->KeyPoll(), 'q');
  // KeyPoll sent a frame, so the text written before it is visible.
  ASSERT_NE(hb->LastFrame().screen, nullptr);
  EXPECT_EQ(hb->LastFrame().screen->Get(1, 1).ch, 's');
  int before = hb->PresentCount();
  con->Pause(1);
  // Pause presents exactly once before it sleeps.
  EXPECT_EQ(hb->PresentCount(), before + 1);
}

// ---- Wait for key or click ----

TEST_F(ConsoleTest, WaitKeyOrClickMapsButtonsWithTheHandedness) {
  struct Case {
    bool leftHanded;
    int button, code;
  } cases[] = {{false, kButtonLeft, kMousePrimary},   {false, kButtonRight, kMouseSecondary},
               {true, kButtonRight, kMousePrimary},   {true, kButtonLeft, kMouseSecondary},
               {false, kButtonMiddle, kMouseMiddle}, {true, kButtonMiddle, kMouseMiddle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.leftHanded) + "/" + std::to_string(c.button));
    // With the left-handed setting, the right button reports as primary and the left as secondary,
    // while the middle button is never swapped.
    con->SetLeftHanded(c.leftHanded);
    hb->Click(7, 33, c.button);
    int row = 0, col = 0;
    EXPECT_EQ(con->WaitKeyOrClick(row, col), c.code);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(col, 33);
  }
}

TEST_F(ConsoleTest, WaitKeyOrClickDropsWaitingKeysAndWaitsForTheButtonsUp) {
  hb->Keys("o");
  hb->Press(3, 3, kButtonLeft);  // held when the wait starts
  hb->Wait(5);
  hb->Release(3, 3);
  hb->Wait(5);
  // A press of two buttons at once is not taken as a click.
  hb->Press(4, 4, kButtonLeft | kButtonRight);  // two buttons: ignored
  hb->Wait(5);
  hb->Release(4, 4);
  hb->Wait(5);
  hb->Key(key::kEnter);
  ASSERT_TRUE(con->KeyWaiting());  // the console holds "o" ...
  ASSERT_EQ(con->MouseButtons(), kButtonLeft);  // ... and knows the button is down
  uint16_t t0 = con->Ticks();
  int row = 0, col = 0;
  // The queued "o" is thrown away, and the wait returns only after the held button goes up,
  // skipping the two-button press.
  EXPECT_EQ(con->WaitKeyOrClick(row, col), key::kEnter);
  EXPECT_EQ(hb->Pending(), 0u);
  // The four scripted waits of 5 ticks each mean at least 20 ticks passed; the subtraction wraps
  // in 16 bits.
  EXPECT_GE(uint16_t(con->Ticks() - t0), 20);
}

TEST_F(ConsoleTest, ScriptedKeysAreNotFlushedByLaterWaits) {
  hb->Keys("yn");
  int row, col;
  EXPECT_EQ(con->WaitKeyOrClick(row, col), 'y');
  // Keys still in the script are not dropped by the flush at the start of the second wait.
  EXPECT_EQ(con->WaitKeyOrClick(row, col), 'n');
  EXPECT_THROW(con->WaitKeyOrClick(row, col), ScriptExhausted);
}

TEST_F(ConsoleTest, ClickBeforeKeyIsSeenInThatOrder) {
  hb->Click(5, 6);
  hb->Keys("k");
  // The click comes before the key in the script, so the key is not yet visible.
  EXPECT_EQ(con->KeyPoll(), 0);
  int b, r, c;
  con->MouseState(b, r, c);
  EXPECT_EQ(b, kButtonLeft);
  EXPECT_EQ(std::tie(r, c), std::make_tuple(5, 6));
  con->MouseState(b, r, c);
  EXPECT_EQ(b, 0);  // the press is reported once
  EXPECT_EQ(con->KeyPoll(), 'k');
}

// ---- Mouse ----

TEST_F(ConsoleTest, WithoutAMouseEveryMouseServiceReturnsAtOnce) {
  // Rebuilds the console on a host without a mouse.
  Make(25, false);
  hb->Press(2, 2, kButtonLeft);  // never seen
  hb->Wait(3);
  hb->Keys("k");
  uint64_t t0 = hb->NowMicros();
  EXPECT_FALSE(con->MousePresent());
  EXPECT_FALSE(con->ResetMouse());
  con->WaitRelease();
  EXPECT_EQ(con->MouseButtons(), 0);
  con->ShowPointer();
  EXPECT_FALSE(con->PointerShown());
  con->MovePointer(9, 9);
  con->MouseRange(1, 1, 5, 5);
  con->MouseSpeed(1, 1, 1);
  // None of the mouse calls spent any virtual time.
  EXPECT_EQ(hb->NowMicros(), t0);
  // The press and the key are still queued, since nothing read input.
  EXPECT_EQ(hb->Pending(), 2u);
  int row = -1, col = -1;
  EXPECT_EQ(con->WaitKeyOrClick(row, col), 'k');
  EXPECT_FALSE(hb->LastFrame().pointerVisible);
}

TEST_F(ConsoleTest, AHostThatGoesAwayEndsTheRun) {
  struct HangUp : HeadlessBackend {
    // Each poll yields only a request to quit, standing for a host that has closed.
    void Poll(uint64_t, std::vector<InputEvent>& out) override {
      InputEvent ev;
      ev.kind = InputEvent::kQuit;
      out.push_back(ev);
    }
  };
  Console c(std::make_unique<HangUp>());
  // The quit is raised as FatalError, and the console remembers that a quit was asked for.
  EXPECT_THROW(c.KeyPoll(), FatalError);
  EXPECT_TRUE(c.QuitRequested());
}

TEST_F(ConsoleTest, PointerShowAndHideNest) {
  ASSERT_TRUE(con->ResetMouse());
  // A reset leaves the pointer hidden.
  EXPECT_FALSE(con->PointerShown());
  con->ShowPointer();
  EXPECT_TRUE(con->PointerShown());
  con->HidePointer();
  con->HidePointer();
  con->ShowPointer();
  // Two hides need two shows, so one show leaves it still hidden.
  EXPECT_FALSE(con->PointerShown());
  con->Present();
  EXPECT_FALSE(hb->LastFrame().pointerVisible);
  con->ShowPointer();
  con->ShowPointer();  // showing a shown pointer does not bank a show
  con->HidePointer();
  EXPECT_FALSE(con->PointerShown());
  con->ShowPointer();
  // The second value is passed to the frame unchanged as its XOR mask.
  con->SetTextPointer(0x0000, 0x4F18);
  con->Present();
  EXPECT_TRUE(hb->LastFrame().pointerVisible);
  EXPECT_EQ(hb->LastFrame().pointerXor, 0x4F18);
}

TEST_F(ConsoleTest, MouseRangeClampsThePointerAndSaveRestoreRoundTrips) {
  ASSERT_TRUE(con->ResetMouse());
  // Rows 5..10 and column 78 only, so any position is pulled inside that box.
  con->MouseRange(5, 78, 10, 78);
  con->MovePointer(1, 1);
  int b, r, c;
  con->MouseState(b, r, c);
  EXPECT_EQ(std::tie(r, c), std::make_tuple(5, 78));
  // Host motion is clamped too: row 20 becomes 10 and column 3 becomes 78.
  hb->Move(20, 3);
  con->MouseState(b, r, c);
  EXPECT_EQ(std::tie(r, c), std::make_tuple(10, 78));

  std::vector<uint8_t> saved;
  con->ShowPointer();
  con->SaveMouse(saved);
  con->MouseRange(1, 1, 25, 80);
  con->HidePointer();
  con->MovePointer(20, 20);
  // Restoring brings back the saved range and the shown state, which is why the later move to
  // (1,1) lands on (5,78).
  con->RestoreMouse(saved);
  EXPECT_TRUE(con->PointerShown());
  con->MovePointer(1, 1);
  con->MouseState(b, r, c);
  EXPECT_EQ(std::tie(r, c), std::make_tuple(5, 78));
}

TEST_F(ConsoleTest, MouseButtonsPutThePrimaryInBitZero) {
  con->SetLeftHanded(true);
  hb->Press(1, 1, kButtonRight);
  hb->Release(1, 1);
  hb->Press(1, 1, kButtonLeft | kButtonMiddle);
  hb->Release(1, 1);
  // Left-handed, the right press reports as bit 0; MouseButtons shows one press, and WaitRelease
  // moves on to the next.
  EXPECT_EQ(con->MouseButtons(), 1);
  con->WaitRelease();
  // Left and middle map to the secondary bit 2 and the middle bit 4.
  EXPECT_EQ(con->MouseButtons(), 2 | 4);
  con->WaitRelease();
  EXPECT_EQ(con->MouseButtons(), 0);
}

TEST_F(ConsoleTest, WaitReleaseBlocksUntilTheButtonsAreUp) {
  hb->Press(1, 1, kButtonLeft);
  hb->Wait(30);
  hb->Release(1, 1);
  hb->Click(2, 2);
  ASSERT_EQ(con->MouseButtons(), 1);
  uint16_t t0 = con->Ticks();
  con->WaitRelease();
  EXPECT_GE(uint16_t(con->Ticks() - t0), 30);
  // Only the held press and its release were consumed; the click's press and release stay queued.
  EXPECT_EQ(hb->Pending(), 2u);  // the next click is not swallowed
  EXPECT_EQ(con->MouseButtons(), 1);
}

// A press acted on reads as up while held, its hold stays visible to the
// loop that follows it, and the next press counts again.
TEST_F(ConsoleTest, AnIgnoredPressIsUpUntilReleased) {
  hb->Press(3, 3, kButtonLeft);
  hb->Wait(5);
  hb->Release(3, 3);
  hb->Wait(1);
  hb->Click(4, 4);
  ASSERT_EQ(con->MouseButtons(), 1);
  // From here, the press already acted on reads as up until its release.
  con->IgnoreHeld();
  int b = 0, r = 0, c = 0;
  con->MouseState(b, r, c);
  EXPECT_EQ(b, 0);
  // HeldState still reports the held button for the loop that follows.
  con->HeldState(b, r, c);
  EXPECT_EQ(b, 1);
  uint16_t t0 = con->Ticks();
  do {
    // Gives up if the next press has not shown within 20 ticks.
    ASSERT_LT(uint16_t(con->Ticks() - t0), 20);
    con->MouseState(b, r, c);
  } while (b == 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(r, 4);  // the second click, not the first press again
}

// A timed message's pause: its full time without input; a key or a press,
// typed during it or before it, ends it and is then read as usual (input
// that came during it survives a flush, as input the terminal still holds
// does). Motion, a release and the program's own fed keys do not end it.
TEST_F(ConsoleTest, APauseUnlessInputEndsOnAKeyOrAPressAndKeepsIt) {
  struct Case {
    const char* what;
    std::function<void(HeadlessBackend&)> script;
    bool ended;
    double ticks;  // how long it lasted
    int next;      // what KeyPoll reads after it (kMousePrimary: a press)
  };
  // "nothing comes" runs the full 24 ticks; a key typed ahead ends the pause at once with no time
  // spent.
  const Case cases[] = {
      {"nothing comes", [](HeadlessBackend&) {}, false, 24, 0},
      {"a key after 5 ticks", [](HeadlessBackend& h) { h.Wait(5), h.Keys("x"); }, true, 5, 'x'},
      {"a key typed ahead", [](HeadlessBackend& h) { h.Keys("y"); }, true, 0, 'y'},
      {"a press after 3 ticks", [](HeadlessBackend& h) { h.Wait(3), h.Press(5, 5, kButtonLeft); },
       true, 3, kMousePrimary},
      {"motion and a release", [](HeadlessBackend& h) { h.Wait(2), h.Move(6, 6), h.Release(6, 6); },
       false, 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    // With an idle limit of 0, only the pause's own length decides when it ends.
    hb->SetIdleLimitTicks(0);  // a pause is not an idle wait
    c.script(*hb);
    // When no input is scripted, a fed key is added to show it neither ends the pause nor is lost.
    if (c.next == 0) con->FeedKeys({'f'});
    uint64_t t0 = hb->NowMicros();
    EXPECT_EQ(con->PauseUnlessInput(24), c.ended);
    EXPECT_NEAR(double(hb->NowMicros() - t0) * 18.2065 / 1e6, c.ticks, 1.0);
    // Input that arrived during the pause is set aside and survives this flush.
    if (c.ticks > 0 && c.next != 0) con->FlushKeys();
    if (c.next == kMousePrimary) {
      EXPECT_EQ(con->MouseButtons(), kButtonLeft);
    } else {
      EXPECT_EQ(con->KeyPoll(), c.next == 0 ? 'f' : c.next);
    }
  }
}

TEST_F(ConsoleTest, ZoneHitFindsTheFirstContainingRectangle) {
  // Each zone is top, left, bottom, right; the first and second overlap at (1,7), so the earlier
  // one wins.
  std::vector<Zone> zones = {{1, 1, 1, 10}, {1, 5, 3, 20}, {10, 10, 10, 10}};
  EXPECT_EQ(Console::ZoneHit(1, 7, zones), 1);
  EXPECT_EQ(Console::ZoneHit(2, 7, zones), 2);
  EXPECT_EQ(Console::ZoneHit(10, 10, zones), 3);
  EXPECT_EQ(Console::ZoneHit(4, 7, zones), 0);
  // An empty list, like a miss, gives 0; hits are numbered from 1.
  EXPECT_EQ(Console::ZoneHit(1, 1, {}), 0);
}

// ---- Timer and speaker ----

TEST_F(ConsoleTest, TicksWrapAtSixteenBits) {
  EXPECT_EQ(con->Ticks(), 0);
  con->Pause(65535);
  EXPECT_EQ(con->Ticks(), 65535);
  con->Pause(3);
  // 65535 + 3 is 65538, which wraps to 2 in 16 bits.
  EXPECT_EQ(con->Ticks(), 2);
}

TEST_F(ConsoleTest, PauseCountsTickChangesAndDelayUnitsAreAFortyFourthTick) {
  // One tick is about 54925 microseconds.
  const double tick = 1e6 / 18.2065;
  uint64_t t0 = hb->NowMicros();
  // 44 units make one tick.
  con->Delay(44);
  EXPECT_NEAR(double(hb->NowMicros() - t0), tick, 2.0);
  con->Delay(22);  // half way through a tick
  uint16_t before = con->Ticks();
  t0 = hb->NowMicros();
  // Pause(1) ends at the start of the next tick, which is only about half a tick away after the
  // 22-unit delay.
  con->Pause(1);
  EXPECT_EQ(con->Ticks(), uint16_t(before + 1));
  EXPECT_LT(double(hb->NowMicros() - t0), tick * 0.6);
  t0 = hb->NowMicros();
  // 27 units at 54 per tick is half a tick.
  con->DelayFine(27, 54);
  EXPECT_NEAR(double(hb->NowMicros() - t0), tick / 2, 2.0);
  EXPECT_EQ(con->CalibrationCount() % 44, 0);
  t0 = hb->NowMicros();
  con->PauseMs(125);
  EXPECT_EQ(hb->NowMicros() - t0, 125000u);
  // Zero milliseconds returns at once, so the total stays at 125000.
  con->PauseMs(0);
  EXPECT_EQ(hb->NowMicros() - t0, 125000u);
}

TEST_F(ConsoleTest, TimedToneOpensTheGateForTheTicks) {
  testing::SpeakerLog speaker(*con);
  speaker.Clear();
  const std::vector<testing::SpeakerChange>& log = speaker.Changes();
  // Frequencies below 37 are ignored, so nothing reaches the sink.
  con->TimedTone(36, 5);
  EXPECT_TRUE(log.empty());
  con->TimedTone(1000, 4);
  // 1190000 / 1000 gives the divisor 1190.
  EXPECT_EQ(con->SpeakerDivisorValue(), 1190);
  EXPECT_FALSE(con->SpeakerGateOpen());
  ASSERT_GE(log.size(), 3u);
  EXPECT_TRUE(log[log.size() - 2].gate);
  EXPECT_FALSE(log.back().gate);
  EXPECT_EQ(log.back().divisor, 1190);
  // The gate stays open for Pause(4), which ends at the start of the fourth tick after a mid-tick
  // start, so more than 3 and at most 4 ticks.
  double ticks = double(log.back().micros - log[log.size() - 2].micros) * 18.2065 / 1e6;
  EXPECT_GT(ticks, 3.0);
  EXPECT_LE(ticks, 4.001);
  con->SpeakerDivisor(500);
  con->SpeakerGate(true);
  EXPECT_TRUE(con->SpeakerGateOpen());
  EXPECT_EQ(log.back().divisor, 500);
  EXPECT_TRUE(log.back().gate);
  // Dropping the sink while the gate is open sends the old sink a closed gate.
  con->SetSpeakerSink(nullptr);  // the old sink hears the speaker stop
  EXPECT_FALSE(log.back().gate);
}

}  // namespace
}  // namespace ql3
