// The browse screen's gadgets end to end: the scroll bar, the letter jump,
// colour sets, screen sizes, the random pick and Gruvo, the diagnostic panel.
#include <algorithm>
#include <set>

#include "selector_fixture.h"
#include "strutil.h"

namespace ql3::testing {
namespace {

class Gadgets : public SelectorHome {
 protected:
  Gadgets() {
    // A run whose script is done ends after a few idle seconds.
    hb_->SetIdleLimitTicks(90);
  }

  bool Saw(const std::string& text) const { return hb_->Saw(text); }
  // The trimmed text of every row that was shown highlighted in the window.
  std::set<std::string> Highlighted(int barAttr) const {
    std::set<std::string> out;
    for (const auto& shot : hb_->Shots())
      for (int r = 4; r <= shot.screen.Rows(); ++r)
        if (shot.screen.Get(r, 28).attr == barAttr)
          out.insert(TrimRight(TextAt(shot.screen, r, 28, 50)));
    return out;
  }

  int Bar() const { return cfg_.Colors[1][kBarColor]; }
  // The window row whose tagline is highlighted; 0 when none is.
  int HighlightRow() {
    for (int r = 4; r <= con_->Rows(); ++r)
      if (con_->ReadAttr(r, 28) == Bar()) return r;
    return 0;
  }
  std::string Tagline(int row) {
    std::string t = RowText(row, 28, 50);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  int ThumbRow() {
    for (int r = 5; r <= con_->Rows(); ++r)
      if (con_->ReadChar(r, 78) == cfg_.Styles[1][kThumbChar] &&
          con_->ReadAttr(r, 78) == cfg_.Colors[1][kThumbColor])
        return r;
    return 0;
  }
  uint8_t ConfigByte(int position) { return uint8_t(ReadRaw("QL30.CFG")[size_t(position - 1)]); }
};

// ---- scroll bar ----

TEST_F(Gadgets, FourTaglinesTrackCellsReachBothEnds) {
  StandardHome(4);
  // v = 4: arrows on rows 4 and 7, a track of two cells on rows 5 and 6.
  hb_->Key(key::kCtrlEnd);    // thumb on row 6, so row 5 is track
  hb_->Click(5, 78);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(HighlightRow(), 4);
  EXPECT_EQ(Tagline(4), "Tagline 1");
  EXPECT_EQ(ThumbRow(), 5);
  hb_->Click(6, 78);  // thumb on row 5 at start, so row 6 is track
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(HighlightRow(), 7);
  EXPECT_EQ(Tagline(7), "Tagline 4");
  EXPECT_EQ(ThumbRow(), 6);
}

TEST_F(Gadgets, TrackClickJumpsByPercentage) {
  // 30 taglines, v = 20, track length 17: the jump keeps the current item
  // one row below the clicked row where it can.
  struct Case {
    int row, current, top;
  } cases[] = {{10, 8, 1}, {14, 15, 4}, {21, 28, 10}, {22, 30, 11}};
  StandardHome(30);
  for (const auto& c : cases) {
    hb_->Click(c.row, 78);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Tagline(4), "Tagline " + std::to_string(c.top)) << c.row;
    int hl = HighlightRow();
    EXPECT_EQ(Tagline(hl), "Tagline " + std::to_string(c.current)) << c.row;
  }
}

TEST_F(Gadgets, DraggingTheThumbToTheBottomShowsTheLastTagline) {
  StandardHome(30);
  hb_->Press(5, 78, kButtonLeft);
  hb_->Wait(2);
  hb_->Move(12, 78);
  hb_->Wait(2);
  hb_->Move(24, 78);  // below the track: the pointer stays on row 22
  hb_->Wait(2);
  hb_->Release(24, 78);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tagline(23), "Tagline 30");
  EXPECT_EQ(HighlightRow(), 23);
  EXPECT_EQ(Tagline(4), "Tagline 11");
  EXPECT_EQ(ThumbRow(), 22);
  // The pointer has the whole screen again: a click on a tagline takes it.
  hb_->Press(5, 78, kButtonLeft);
  hb_->Wait(2);
  hb_->Move(24, 78);
  hb_->Wait(2);
  hb_->Release(24, 78);
  hb_->Wait(10);  // past the double-click delay that the redraw started
  hb_->Click(10, 40);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(HighlightRow(), 10);
  EXPECT_EQ(Tagline(10), "Tagline 17");
}

TEST_F(Gadgets, ThumbSettlesOnItsComputedRowAfterADrag) {
  StandardHome(30);
  // Row 7 selects tagline 3, which is 10 percent of the list: one cell
  // down the track of 17, so the thumb settles on row 6 when let go.
  hb_->Press(5, 78, kButtonLeft);
  hb_->Wait(2);
  hb_->Move(7, 78);
  hb_->Wait(2);
  hb_->Release(7, 78);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tagline(HighlightRow()), "Tagline 3");
  EXPECT_EQ(ThumbRow(), 6);
}

TEST_F(Gadgets, ArrowsStepWhileHeld) {
  StandardHome(30);
  hb_->Click(4, 78);  // up at the first tagline: stays
  for (int i = 0; i < 2; ++i) {
    hb_->Wait(3);  // a click soon after the last one would count as held
    hb_->Click(23, 78);
  }
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tagline(HighlightRow()), "Tagline 3");
  // Held for 40 ticks at 50 delay units a step: the list runs to its end
  // and scrolls.
  hb_->Press(23, 78, kButtonLeft);
  hb_->Wait(40);
  hb_->Release(23, 78);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(HighlightRow(), 23);
  EXPECT_EQ(Tagline(23), "Tagline 30");
}

TEST_F(Gadgets, ScrollLockShowsTheRowToneAndTheDiagnosticPanel) {
  cfg_.ProgramParams[kSoundEffects] = 1;
  StandardHome(30);
  hb_->Key(key::kScrollLock);
  hb_->Click(10, 78);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(24, 72, 8), "262     ");
  EXPECT_EQ(con_->ReadAttr(24, 72), 15);
  const char* labels[] = {"  PoolOkay:-1", "StringFree:", "StrngShort:", "FarMemFree:500000",
                          " StackFree:"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(RowText(21 + i, 1, int(strlen(labels[i]))), labels[i]);
    EXPECT_EQ(con_->ReadAttr(21 + i, 1), 15);
  }
  // Table of 1210 records, 30 used, limit 1200.
  EXPECT_EQ(RowText(22, 1, 17), "StringFree:59000 ");
  EXPECT_EQ(RowText(23, 1, 16), "StrngShort:1170 ");

  // Scroll Lock (still on) off again: the menu's last buttons are back.
  hb_->Wait(2);
  hb_->Key(key::kScrollLock);
  hb_->Wait(2);
  EXPECT_EQ(Run(), -1);
  EXPECT_NE(RowText(21, 1, 22).find("screensiZe"), std::string::npos);
  EXPECT_NE(RowText(23, 1, 22).find("Quit"), std::string::npos);
  for (int r = 21; r <= 25; ++r) EXPECT_EQ(RowText(r, 1, 22).find(':'), std::string::npos) << r;
}

// ---- letter jump ----

TEST_F(Gadgets, ShiftedLetterOrDigitJumpsToTheNextTaglineStartingWithIt) {
  WriteConfig();
  WriteTags("QL.TAG", {"%Jumps", "Apple pie", "1st prize", "banana", "10 green bottles",
                       "\"Quoted\" words", "100 percent", "cherry"});
  const ShiftState shift{true, false, false, false};
  struct Case {
    std::vector<int> keys;
    std::string expected;
  } cases[] = {
      {{'!'}, "1st prize"},
      {{'!', '!'}, "10 green bottles"},
      {{'!', '!', '!', '!'}, "1st prize"},  // wraps to the top
      {{'Q'}, "\"Quoted\" words"},
      {{'C', 'B'}, "banana"},
      {{'Z'}, "Apple pie"},  // no match: nothing moves
  };
  for (const auto& c : cases) {
    for (int k : c.keys) hb_->Key(k, shift);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Tagline(HighlightRow()), c.expected) << char(c.keys[0]);
  }
  cfg_.ProgramParams[kLetterJump] = 0;
  WriteConfig();
  hb_->Key('!', shift);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tagline(HighlightRow()), "Apple pie");
}

TEST_F(Gadgets, FileListOpensAFileByItsHotLetterOrJumpsByFirstLetter) {
  WriteConfig();
  WriteTags("QL.TAG", {"%Quotes", "One", "Two", "Three", "Four"});
  WriteTags("FUN.TAG", {"%Fun stuff", "Fun one"});
  WriteTags("OLD.TAG", {"No title here", "Old one"});
  WriteTags("ZOO.TAG", {"Animals %Keep out", "Zoo one"});
  // Hot letters: Q, F, K, and 1 for the untitled OLD.TAG.
  hb_->Key('t');
  hb_->Key('f');
  hb_->Key('q');  // in FUN.TAG's browse list now: quit
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosLastTagFile - 1, 12), "FUN.TAG     ");
  // No hot letter A: the first letter A (of "Animals") is the jump target,
  // searched from the current entry on; nothing is opened.
  hb_->Key('t');
  hb_->Key('a');
  EXPECT_EQ(Run(), -1);
  EXPECT_NE(Tagline(HighlightRow()).find("Animals"), std::string::npos);
}

// ---- colour sets ----

TEST_F(Gadgets, ColourSetKeysWrapAndAreWrittenBack) {
  struct Case {
    int start, edited, key, expected;
  } cases[] = {
      {1, 1, '-', 16},
      {16, 1, '+', 1},
      {5, 1, '=', 6},
      {1, 7, key::AltLetter('J'), 7},
      {1, 1, key::AltDigit(0), 10},
      {1, 1, key::AltLetter('F'), 16},
  };
  for (const auto& c : cases) {
    cfg_.SelectorSet = int16_t(c.start);
    cfg_.EditedSet = int16_t(c.edited);
    StandardHome(30);
    hb_->Key(c.key);
    EXPECT_EQ(Run(), -1);
    const auto& ega = cfg_.EgaPalette[size_t(c.expected)];
    const auto& dac = cfg_.DacPalette[size_t(c.expected)];
    EXPECT_EQ(con_->ReadAttr(2, 1), cfg_.Colors[size_t(c.expected)][kWindowColor]) << c.key;
    EXPECT_EQ(con_->ReadAttr(1, 10), cfg_.Colors[size_t(c.expected)][kMenuColor]) << c.key;
    auto regs = con_->ReadPalette();
    for (int e = 0; e < 16; ++e) {
      EXPECT_EQ(regs[size_t(e)], ega[size_t(e)] & 63) << c.key << " entry " << e;
      int r = 0, g = 0, b = 0;
      con_->GetDac(ega[size_t(e)] & 63, r, g, b);
      EXPECT_EQ(r, dac[size_t(e)][kRed]) << c.key << " entry " << e;
      EXPECT_EQ(b, dac[size_t(e)][kBlue]) << c.key << " entry " << e;
    }
    hb_->Key(c.key);
    hb_->Key(key::kEsc);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ConfigByte(kPosSelectorSet), c.expected) << c.key;
  }
}

TEST_F(Gadgets, AColourSetBackToTheStartSetIsNotWritten) {
  StandardHome(10);
  std::string before = ReadRaw("QL30.CFG");
  hb_->Key('+');
  hb_->Key('-');
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);
}

// ---- screen size ----

TEST_F(Gadgets, ScreenSizeStepsThroughTheRowChoices) {
  struct Case {
    int adapter;  // 0: the console's own (VGA-class)
    std::vector<std::string> args;
    std::vector<int> rows;  // after 1, 2, ... presses of Z
    bool redrawn;           // Z drew the screen again
  } cases[] = {
      {0, {}, {28, 43, 50, 25}, true},
      {kAdapterEga, {"/EGA"}, {43, 25}, true},
      {kAdapterCga, {}, {25}, false},  // no row choices: the size toggle is off
  };
  StandardHome(60);
  for (const auto& c : cases) {
    for (size_t n = 1; n <= c.rows.size(); ++n) {
      if (c.adapter != 0) con_->ForceAdapter(c.adapter);
      hb_->Key(key::kDown);
      for (size_t i = 0; i < n; ++i) hb_->Key('z');
      EXPECT_EQ(Run(c.args), -1);
      int R = c.rows[n - 1];
      ASSERT_EQ(con_->Rows(), R) << c.adapter << " after " << n;
      // The window fills the new height; the list starts again at the top.
      int v = R - 5;
      EXPECT_EQ(Tagline(4), "Tagline 1");
      EXPECT_EQ(HighlightRow(), c.redrawn ? 4 : 5);
      EXPECT_EQ(con_->ReadChar(5 + v, 79), 223);
      EXPECT_EQ(con_->ReadChar(v + 3, 78), cfg_.Styles[1][kDownArrowChar]);
      // The menu follows the spacing of the new height.
      int spacing = MenuSpacing(R);
      EXPECT_EQ(RowText(3 + 10 * spacing, 6, 16), "      Quit      ") << R;
    }
  }
}

TEST_F(Gadgets, ScreenSizeIsWrittenBackAndTheStartSizeRestored) {
  StandardHome(30);
  hb_->Key('z');
  hb_->Key('z');
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ConfigByte(kPosSelectorRows), 43);
  EXPECT_EQ(con_->Rows(), 25);
  // The next run starts with 43 rows.
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(con_->Rows(), 43);
}

// ---- random pick ----

TEST_F(Gadgets, RandomPickOnAShortFileDeliversAtOnce) {
  StandardHome(3);
  hb_->Key('c');
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Saw(" You rang?  I pick a good one for you! "));
  std::string line = ReadRaw(ReplyFile());
  std::string t = line.substr(0, line.find_last_not_of(" \r\n") + 1);
  EXPECT_TRUE(t == "Tagline 1" || t == "Tagline 2" || t == "Tagline 3") << t;
}

TEST_F(Gadgets, RandomPickOnALongFileRunsThroughTheListBeforeDelivering) {
  cfg_.ProgramParams[kPickFanfare] = 0;
  StandardHome(200);
  hb_->Key('c');
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(Saw(" You rang?  I pick a good one for you! "));
  std::string line = ReadRaw(ReplyFile());
  ASSERT_EQ(line.substr(0, 8), "Tagline ");
  int k = std::stoi(line.substr(8));
  ASSERT_GE(k, 1);
  ASSERT_LE(k, 200);
  // The highlight ran from one end of the list to the tagline delivered.
  std::set<std::string> seen = Highlighted(Bar());
  auto ran = [&](int from, int to) {
    for (int i = from; i <= to; ++i)
      if (!seen.count("Tagline " + std::to_string(i))) return false;
    return true;
  };
  EXPECT_TRUE(ran(1, k) || ran(k, 200)) << k << ", " << seen.size() << " seen";
}

TEST_F(Gadgets, FirstGruvoOnlyWarns) {
  StandardHome(30);
  hb_->Key('g');
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(Saw("Keepa your hands off Gruvo!"));
  EXPECT_FALSE(Saw(" OK, You asked for it! "));
  EXPECT_EQ(HighlightRow(), 4);
  EXPECT_EQ(ReplyFile(), "");
}

TEST_F(Gadgets, SecondGruvoPicksTransformsAndDelivers) {
  StandardHome(30);
  std::string tags = ReadRaw("QL.TAG");
  hb_->Key('g');
  hb_->Key('g');
  // The typed keys open the transform menu, transform and deliver. Which
  // letters come up is the generator's choice (seeded from the clock at
  // start, which the headless console always starts at tick 0).
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Saw("Keepa your hands off Gruvo!"));
  EXPECT_TRUE(Saw(" OK, You asked for it! "));
  EXPECT_TRUE(Saw(" Hey! We no gamble here! "));
  ASSERT_NE(ReplyFile(), "");
  std::string line = ReadRaw(ReplyFile());
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosLastTagline - 1, 50), line.substr(0, 50));
  EXPECT_EQ(ReadRaw("QL.TAG"), tags);  // the transformed form is never saved
}

// Gruvo's later presses, driven on a selector built by hand: what he types
// is read back from the keyboard buffer.
class GruvoDirect : public Gadgets {
 protected:
  void Build(int n) {
    s_ = std::make_unique<Selector>(*con_);
    Selector& s = *s_;
    s.cfg = cfg_;
    ApplyColourSet(s, 1);
    AllocateTable(s.tags, 1210, 1200);
    for (int i = 1; i <= n; ++i) s.tags.SetRecord(i, "Tagline " + std::to_string(i));
    s.tags.count = n;
    s.rows = 25;
    DrawBrowseScreen(s);
  }
  std::vector<int> TypedKeys() {
    std::vector<int> keys;
    while (con_->KeyWaiting()) keys.push_back(con_->KeyPoll());
    return keys;
  }
  std::unique_ptr<Selector> s_;
};

TEST_F(GruvoDirect, SecondPressTypesTransformKeysAndLaterPicksAreRefused) {
  cfg_.ProgramParams[kPickFanfare] = 0;
  Build(30);
  Selector& s = *s_;
  Gruvo(s);
  EXPECT_FALSE(s.gruvo.feed);
  EXPECT_TRUE(TypedKeys().empty());
  Gruvo(s);
  EXPECT_TRUE(s.gruvo.feed);
  EXPECT_TRUE(Saw(" OK, You asked for it! "));
  EXPECT_TRUE(Saw(" Hey! We no gamble here! "));
  EXPECT_EQ(s.current, 1);  // no pick without the fanfare
  std::vector<int> keys = TypedKeys();
  ASSERT_GE(keys.size(), 7u);
  ASSERT_LE(keys.size(), 12u);
  EXPECT_EQ(keys.front(), 'B');
  EXPECT_EQ(keys.back(), key::kEnter);
  for (size_t i = 1; i + 1 < keys.size(); ++i)
    EXPECT_NE(std::string("IJOUALRCWVGYNZHX!P").find(char(keys[i])), std::string::npos) << keys[i];
  // C after Gruvo: refused, and nothing is picked.
  hb_->Forget();
  EXPECT_FALSE(RandomPick(s));
  EXPECT_TRUE(Saw(" Hey! We no gamble here! "));
  EXPECT_EQ(s.current, 1);
  // With the fanfare on it picks, but without the announcement.
  s.cfg.ProgramParams[kPickFanfare] = 1;
  hb_->Forget();
  EXPECT_TRUE(RandomPick(s));
  EXPECT_TRUE(Saw(" Hey! We no gamble here! "));
  EXPECT_FALSE(Saw(" You rang?  I pick a good one for you! "));
}

}  // namespace
}  // namespace ql3::testing
