/*
 * Runs the dialog routines against the Rig's console and scripted input. A test queues waits, keys
 * and clicks before the call, then checks the screen while the box was up, taken from the frames
 * the backend recorded. It then checks that the console screen after the call matches the one
 * before. The geometry tests trace LayOut's columns, ReplaceAll is checked on plain strings, and
 * the speaker tests read the divisor and the gate state or a log of their changes.
 */
#include "dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include "recording_backend.h"
#include "screen_text.h"
#include "speaker_log.h"

namespace ql3 {
namespace {

using testing::FillPattern;
using testing::Rig;
using testing::TextAt;

bool RowsEqual(const Screen& a, const Screen& b, int from, int to) {
  for (int r = from; r <= to; ++r)
    for (int c = 1; c <= a.Cols(); ++c)
      if (!(a.Get(r, c) == b.Get(r, c))) return false;
  return true;
}

class Ql3SubsTest : public ::testing::Test, public Rig {
 protected:
  // Each test starts from the screen FillPattern leaves, and later compares against copies of it.
  void SetUp() override { FillPattern(con); }
  // The screen shown while the box with `text` on row 8 was up.
  const Screen& Shown(const std::string& text) {
    // The last recorded frame whose row 8 contains the text. The console screen is returned as a
    // fallback so the test can go on after the failure.
    const Screen* s = hb->LastShown(
        [&](const Screen& sc) { return TextAt(sc, 8, 1, 80).find(text) != std::string::npos; });
    EXPECT_NE(s, nullptr) << "never shown: " << text;
    return s != nullptr ? *s : con.screen();
  }
};

// A 40-character message: textCol = 40/2+1 = 21, keyCol = 64/2+1 = 33, right = max(40+21+1, 33+17)
// = 62. The box fills rows 8 and 9 over columns 21 to 62, and the shadow covers rows 9 and 10 over
// columns 22 to 63.
TEST_F(Ql3SubsTest, WaitingMessageBoxGeometryAndRestore) {
  Screen before = con.screen();
  std::string text(40, 'M');
  // The key comes after a wait, so it arrives while the box is shown and closes it.
  hb->Wait(3);
  hb->Key('x');
  ShowMessage(con, text, 1, 0, 80, 0x1E);
  const Screen& s = Shown(text);
  for (int row = 8; row <= 9; ++row) {
    EXPECT_EQ(s.Get(row, 20), before.Get(row, 20));
    for (int c = 21; c <= 62; ++c) EXPECT_EQ(s.Get(row, c).attr, 0x1E) << row << "," << c;
    // Column 63 lies outside the box but in the shadow. On row 8 the shadow begins only at row 9,
    // so row 8 keeps the old attribute.
    EXPECT_EQ(s.Get(row, 63).attr, row == 8 ? before.Get(8, 63).attr : 8);
  }
  EXPECT_EQ(s.Get(8, 21).ch, ' ');
  EXPECT_EQ(TextAt(s, 8, 22, 40), text);
  EXPECT_EQ(TextAt(s, 9, 33, 18), " Press any key... ");
  // The shadow: one row below and one column right, characters kept.
  for (int c = 22; c <= 63; ++c) {
    EXPECT_EQ(s.Get(10, c).attr, 8);
    EXPECT_EQ(s.Get(10, c).ch, before.Get(10, c).ch);
  }
  EXPECT_EQ(s.Get(10, 21), before.Get(10, 21));
  EXPECT_EQ(s.Get(10, 64), before.Get(10, 64));
  EXPECT_TRUE(RowsEqual(con.screen(), before, 1, 25));
  EXPECT_EQ(con.KeyPoll(), 0) << "the key that closed the box is consumed";
}

// No input is queued, so the pause runs its full 24 ticks. Ticks is 16-bit, so the difference is
// cast back to uint16_t.
TEST_F(Ql3SubsTest, ShortTimedMessageIsWideEnoughAndPauses) {
  Screen before = con.screen();
  uint16_t t0 = con.Ticks();
  ShowMessage(con, " Hi ", 0, 24, 80, 0);
  EXPECT_EQ(static_cast<uint16_t>(con.Ticks() - t0), 24);
  const Screen& s = Shown(" Hi ");
  // c = 39, p = 33: the box spans columns 33 to 50, row 8 only.
  EXPECT_EQ(s.Get(8, 32), before.Get(8, 32));
  for (int c = 33; c <= 50; ++c) EXPECT_EQ(s.Get(8, c).attr, 79) << c;
  EXPECT_EQ(s.Get(8, 51), before.Get(8, 51));
  EXPECT_EQ(TextAt(s, 8, 40, 4), " Hi ");
  for (int c = 34; c <= 51; ++c) EXPECT_EQ(s.Get(9, c).attr, 8) << c;
  EXPECT_EQ(s.Get(9, 33), before.Get(9, 33));
  EXPECT_TRUE(RowsEqual(s, before, 10, 10));
  EXPECT_TRUE(RowsEqual(con.screen(), before, 1, 25));
}

TEST_F(Ql3SubsTest, SayShowsTheSlot) {
  MessageSlot slot;
  Say(con, slot, " Not found ", 0, 36, 80, 79);
  EXPECT_EQ(slot.text, " Not found ");
  EXPECT_EQ(slot.ticks, 36);
  Shown(" Not found ");
}

// "Confirm tagline deletion Y/[N]?" is 31 long: c = 25, text from column 26,
// its Y at column 51.
struct AskCase {
  const char* name;
  std::function<void(HeadlessBackend&)> script;
  char answer;
};

// Each case runs in turn on the same console. Because the screen is put back after every question,
// the "before" copy stays valid.
TEST_F(Ql3SubsTest, AskChoiceAnswers) {
  const std::string q = "Confirm tagline deletion Y/[N]?";
  const AskCase cases[] = {
      {"y",
       [](HeadlessBackend& h) {
         h.Wait(1);
         h.Key('y');
       },
       'Y'},
      {"Y",
       [](HeadlessBackend& h) {
         h.Wait(1);
         h.Key('Y');
       },
       'Y'},
      {"Enter",
       [](HeadlessBackend& h) {
         h.Wait(1);
         h.Key(13);
       },
       'N'},
      {"click Y",
       [](HeadlessBackend& h) {
         h.Wait(1);
         h.Click(8, 51);
       },
       'Y'},
      {"click N",
       [](HeadlessBackend& h) {
         h.Wait(1);
         h.Click(8, 54);
       },
       'N'},
      {"Esc, F1, x, clicks elsewhere, then n",
       [](HeadlessBackend& h) {
         h.Wait(1);
         h.Key(27);
         h.Wait(1);
         h.Key(key::kF1);
         h.Wait(1);
         h.Key('x');
         h.Wait(1);
         h.Click(8, 30);  // the "i" of "Confirm"
         h.Wait(1);
         h.Click(8, 51, kButtonRight);  // secondary on the Y
         h.Wait(1);
         h.Click(8, 51, kButtonMiddle);
         h.Wait(1);
         h.Key('n');
       },
       'N'},
  };
  for (const AskCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    Screen before = con.screen();
    tc.script(*hb);
    EXPECT_EQ(AskChoice(con, q, 24, "YN", 'N', 80, 0x70), tc.answer);
    EXPECT_TRUE(RowsEqual(con.screen(), before, 1, 25));
    const Screen& s = Shown(q);
    // The text starts at textCol + 1 = 26, so from column 25 the row reads a blank, the question,
    // and the blank that FillBox left at column 57.
    EXPECT_EQ(TextAt(s, 8, 25, 33), " " + q + " ");
    EXPECT_EQ(s.Get(9, 26).attr, 8);
  }
}

TEST_F(Ql3SubsTest, AskChoicePointsAtTheAnswer) {
  hb->Wait(1);
  hb->Key('y');
  AskChoice(con, "Confirm tagline deletion Y/[N]?", 24, "YN", 'N', 80, 0x70);
  EXPECT_EQ(hb->LastFrame().pointerRow, 8);
  // MovePointer receives textCol + pointerCol = 25 + 24 = 49, the Y's column minus 2.
  EXPECT_EQ(hb->LastFrame().pointerCol, 25 + 24);
}

TEST_F(Ql3SubsTest, AskChoiceTakesEscWhenAllowed) {
  hb->Wait(1);
  hb->Key(27);
  // Esc answers because it is listed in the allowed keys, and it is returned as the raw character.
  EXPECT_EQ(AskChoice(con, "Quit?", 2, "YN\x1b", 'N', 80, 0x70), '\x1b');
}

TEST(ReplaceAll, Cases) {
  struct Case {
    const char *text, *find, *repl, *want;
  } cases[] = {
      {"Hi @z@", "@Z@", "@Z@ and @Z@", "Hi @Z@ and @Z@"},
      {"abc AXC a c ab", "a?c", "-", "- - - ab"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"Hello hello", "HELLO", "", " "},
      {"unchanged", "", "x", "unchanged"},
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    ReplaceAll(t, c.find, c.repl);
    EXPECT_EQ(t, c.want) << c.text << " / " << c.find;
  }
}

// The label "noSpace" has 7 cells in a field of 10, so offset = 3/2 = 1. The hot S is at index 2,
// so it lands at column 10+1+2 = 13. The lower edge runs from column 11 to 20, and the half block
// sits at col + width = 20.
class MenuButtonTest : public Ql3SubsTest {
 protected:
  // Button "no%S%pace" at (5, 10), 10 wide: " noSpace  ", S at column 13.
  static constexpr int kPanel = 3, kFace = 0x70, kHot = 0x74;
  void ExpectNormal(const Screen& s) {
    EXPECT_EQ(TextAt(s, 5, 10, 10), " noSpace  ");
    for (int c = 10; c <= 19; ++c) EXPECT_EQ(s.Get(5, c).attr, c == 13 ? kHot : kFace) << c;
    for (int c = 11; c <= 20; ++c) EXPECT_EQ(s.Get(6, c), (Cell{223, 16 * kPanel})) << c;
    EXPECT_EQ(s.Get(5, 20), (Cell{220, 16 * kPanel}));
  }
};

TEST_F(MenuButtonTest, NormalLook) {
  Screen before = con.screen();
  MenuButton(con, 5, 10, 10, "no%S%pace", kPanel, kFace, kHot, false);
  ExpectNormal(con.screen());
  EXPECT_EQ(con.screen().Get(5, 9), before.Get(5, 9));
  EXPECT_EQ(con.screen().Get(5, 21), before.Get(5, 21));
  EXPECT_EQ(con.screen().Get(6, 10), before.Get(6, 10));
  EXPECT_EQ(con.screen().Get(6, 21), before.Get(6, 21));
}

// When pressed, the block goes at column 10 and the field at 11 with attribute 135, over an edge
// of attribute 17*3. With no input the pause lasts the full 6 ticks, and then the normal look is
// drawn over it.
TEST_F(MenuButtonTest, PressedLookThenNormal) {
  uint16_t t0 = con.Ticks();
  MenuButton(con, 5, 10, 10, "no%S%pace", kPanel, kFace, kHot, true);
  EXPECT_EQ(static_cast<uint16_t>(con.Ticks() - t0), 6);
  ExpectNormal(con.screen());
  const Screen* p = hb->LastShown([](const Screen& s) { return s.Get(5, 10).ch == 219; });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Get(5, 10), (Cell{219, kPanel}));
  EXPECT_EQ(TextAt(*p, 5, 11, 10), " noSpace  ");
  for (int c = 11; c <= 20; ++c) {
    EXPECT_EQ(p->Get(5, c).attr, 135) << c;
    EXPECT_EQ(p->Get(6, c), (Cell{223, 17 * kPanel})) << c;
  }
}

// The label has 10 cells in a field of 4, so offset = -6/2 = -3 and the field shows "g la". The
// hot L falls at -3, outside the field, so it is not drawn and every cell keeps the face
// attribute.
TEST_F(MenuButtonTest, LabelWiderThanTheButtonStaysInside) {
  Screen before = con.screen();
  MenuButton(con, 5, 10, 4, "%L%ong label", kPanel, kFace, kHot, false);
  for (int c = 10; c <= 13; ++c) EXPECT_EQ(con.screen().Get(5, c).attr, kFace);
  EXPECT_EQ(con.screen().Get(5, 14).ch, 220);
  EXPECT_EQ(con.screen().Get(5, 15), before.Get(5, 15));
}

TEST(Sound, ToneStartAndEnd) {
  Rig rig;
  Console& con = rig.con;
  Tone(con, 1000);
  EXPECT_EQ(con.SpeakerDivisorValue(), 1193);
  EXPECT_FALSE(con.SpeakerGateOpen()) << "tone leaves the gate alone";
  Tone(con, 0);
  EXPECT_EQ(con.SpeakerDivisorValue(), 1193);
  StartSound(con);
  EXPECT_TRUE(con.SpeakerGateOpen());
  // 1193180/10 = 119318 exceeds 16 bits, so the divisor becomes 119318 - 65536 = 53782.
  Tone(con, 10);  // 119318 does not fit: the timer keeps the low 16 bits
  EXPECT_EQ(con.SpeakerDivisorValue(), 119318 & 0xFFFF);
  EndSound(con);
  EXPECT_FALSE(con.SpeakerGateOpen());
  EXPECT_EQ(con.SpeakerDivisorValue(), 119318 & 0xFFFF);
}

TEST(Sound, ClosingSweep) {
  Rig rig;
  Console& con = rig.con;
  testing::SpeakerLog speaker(con);
  speaker.Clear();
  ClosingSound(con);
  const std::vector<testing::SpeakerChange>& log = speaker.Changes();
  // One gate-open entry, 1901 tones from 2000 down to 100, and one gate-close entry.
  ASSERT_GE(log.size(), 1903u);
  EXPECT_TRUE(log.front().gate);
  EXPECT_EQ(log[1].divisor, 1193180 / 2000);
  EXPECT_EQ(log[log.size() - 2].divisor, 1193180 / 100);
  EXPECT_FALSE(log.back().gate);
  // Falling pitch: the divisor never shrinks.
  for (size_t i = 2; i + 1 < log.size(); ++i) EXPECT_GE(log[i].divisor, log[i - 1].divisor);
  // 476 of the steps (those with f divisible by 4) each wait 1/58 tick, about 0.95 ms, for roughly
  // 0.45 s in all.
  double seconds = double(log.back().micros - log.front().micros) / 1e6;
  EXPECT_GT(seconds, 0.3);
  EXPECT_LT(seconds, 0.6);
}

}  // namespace
}  // namespace ql3
