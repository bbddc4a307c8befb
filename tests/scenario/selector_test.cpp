// The selector end to end: start-up, the browse screen, delivery, shutdown.
#include <algorithm>
#include <chrono>
#include <functional>

#include "selector_fixture.h"
#include "strutil.h"
#include "system.h"

namespace ql3::testing {
namespace {

using Browse = SelectorHome;

TEST_F(Browse, LayoutOn25RowsWith30Taglines) {
  StandardHome(30);
  EXPECT_EQ(Run(), -1);
  const int v = 20;
  // Top line: icons and the banner.
  EXPECT_EQ(con_->ReadChar(1, 1), 13);
  EXPECT_EQ(con_->ReadChar(1, 3), 14);
  EXPECT_NE(RowText(1).find("QL 3.0 - "), std::string::npos);
  int menu = cfg_.Colors[1][kMenuColor], hot = cfg_.Colors[1][kMenuHotColor];
  EXPECT_EQ(con_->ReadAttr(1, 1), menu);  // effects off in this home
  EXPECT_EQ(con_->ReadAttr(1, 10), menu);
  // Frame (style of set 1) from row 3 to 4 + v, columns 27 to 78.
  int frame = cfg_.Styles[1][kFrameStyle];
  ASSERT_GT(frame, 0);
  EXPECT_EQ(con_->ReadAttr(3, 27), cfg_.Colors[1][kTagFrameColor]);
  EXPECT_EQ(con_->ReadAttr(4 + v, 78), cfg_.Colors[1][kTagFrameColor]);
  // Title from column 28 in the label colour.
  EXPECT_EQ(RowText(3, 28, 17), " Test taglines   ");
  EXPECT_EQ(con_->ReadAttr(3, 29), cfg_.Colors[1][kLabelColor]);
  // Taglines rows 4 to 23, the first highlighted.
  EXPECT_EQ(RowText(4, 28, 9), "Tagline 1");
  EXPECT_EQ(con_->ReadAttr(4, 28), cfg_.Colors[1][kBarColor]);
  EXPECT_EQ(RowText(23, 28, 10), "Tagline 20");
  EXPECT_EQ(con_->ReadAttr(23, 28), cfg_.Colors[1][kTagColor]);
  // Scroll bar: arrows at 4 and v + 3, track between, the thumb at the top.
  EXPECT_EQ(con_->ReadChar(4, 78), cfg_.Styles[1][kUpArrowChar]);
  EXPECT_EQ(con_->ReadChar(v + 3, 78), cfg_.Styles[1][kDownArrowChar]);
  EXPECT_EQ(con_->ReadChar(5, 78), cfg_.Styles[1][kThumbChar]);
  EXPECT_EQ(con_->ReadChar(6, 78), cfg_.Styles[1][kTrackChar]);
  EXPECT_EQ(con_->ReadAttr(6, 78), cfg_.Colors[1][kTrackColor]);
  // Shadows: column 79 rows 4..4+v, row 5+v columns 29..79.
  EXPECT_EQ(con_->ReadChar(4, 79), 219);
  EXPECT_EQ(con_->ReadChar(4 + v, 79), 219);
  EXPECT_EQ(con_->ReadChar(5 + v, 29), 223);
  EXPECT_EQ(con_->ReadChar(5 + v, 79), 223);
  EXPECT_EQ(con_->ReadChar(5 + v, 28), ' ');
  // Menu: button i on row 3 + 2(i - 1), hot letter in the hot colour.
  EXPECT_EQ(RowText(3, 6, 16), "  new Tagfile   ");
  EXPECT_EQ(con_->ReadAttr(3, 12), hot);
  EXPECT_EQ(RowText(23, 6, 16), "      Quit      ");
}

// The text cursor shows only while a field is edited: not under a start-up
// message, not on the browse screen, nor after a search prompt has ended.
TEST_F(Browse, TheTextCursorShowsOnlyInAField) {
  cfg_.LastTagFile = "GONE.TAG";
  StandardHome(5);
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(hb_->Saw(" GONE.TAG not found - QL.TAG opened "));
  EXPECT_FALSE(hb_->CursorEverShown());
  hb_->Key('s');
  hb_->Keys("zz");
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), -1);
  EXPECT_FALSE(hb_->LastFrame().cursorVisible);
}

TEST_F(Browse, ShortListAndNoScrollBarWithThreeTaglines) {
  StandardHome(3);
  EXPECT_EQ(Run(), -1);
  // v = 3: the frame ends on row 7, no scroll bar in column 78.
  EXPECT_EQ(con_->ReadAttr(7, 78), cfg_.Colors[1][kTagFrameColor]);
  EXPECT_EQ(con_->ReadChar(5, 78), con_->ReadChar(6, 27));
}

TEST_F(Browse, EnterDeliversThroughTheReplyFile) {
  StandardHome(30);
  hb_->Key(key::kDown);
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  SetClockForTests(std::chrono::system_clock::from_time_t(1700000007));
  EXPECT_EQ(Run(), 0);
  SetClockForTests(WallClock());
  std::string rep = ReplyFile();
  ASSERT_FALSE(rep.empty());
  EXPECT_EQ(ReadRaw(rep), PadTo("Tagline 3", 50) + "\r\n");
  char comm[8] = {};
  con_->dosMemory().Read(DosMemory::kCommArea, comm, 7);
  EXPECT_EQ(std::string(comm), rep);
  std::string cfg = ReadRaw("QL30.CFG");
  EXPECT_EQ(cfg.substr(kPosLastTagline - 1, 50), PadTo("Tagline 3", 50));
}

TEST_F(Browse, MacrosAreFilledInButTheLastTagKeepsThem) {
  WriteConfig();
  WriteTags("QL.TAG", {"%Dates", "Sent @@date@@ and @@DATE@@ at @@TIME@@ @@TIME5@",
                        "On @@DATE1- at @@TIME@@"});
  SetClockForTests(std::chrono::system_clock::from_time_t(1700000007));
  DateTime now = Now();
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  // The separator is the token's last character: "-" and "@".
  std::string hhmmss = TimeText(now);
  std::replace(hhmmss.begin(), hhmmss.end(), ':', '@');
  // The record keeps its trailing blanks: the date grew it by two.
  EXPECT_EQ(ReadRaw(ReplyFile()), PadTo("On " + DateText(now) + " at " + hhmmss, 52) + "\r\n");
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosLastTagline - 1, 50),
            PadTo("On @@DATE1- at @@TIME@@", 50));
  fs::remove(ReplyFile());
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  SetClockForTests(WallClock());
  std::string line = ReadRaw(ReplyFile());
  EXPECT_EQ(line.find("@@date@@"), std::string::npos);
  EXPECT_EQ(line.find("@@DATE@@"), std::string::npos);
  EXPECT_EQ(line.find("@@TIME@@"), std::string::npos);
  EXPECT_NE(line.find("@@TIME5@"), std::string::npos);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosLastTagline - 1, 50),
            PadTo("Sent @@date@@ and @@DATE@@ at @@TIME@@ @@TIME5@", 50));
}

TEST_F(Browse, AReplyFileThatCannotBeWrittenHandsNothingOver) {
  StandardHome(5);
  std::string before = ReadRaw("QL30.CFG");
  for (char d = '0'; d <= '9'; ++d) fs::create_directories(Path(std::string("QL") + d + ".REP/x"));
  hb_->Key(key::kEnter);
  hb_->Key(' ');  // the message waits for a key
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(hb_->Pending(), 0u);
  EXPECT_EQ(ReadRaw("QL30.CFG"), before) << "no last tag recorded";
}

// A reader's interface block at S with its tagline buffer at bufSeg:bufOff.
constexpr uint16_t S = 0x2000, T = 0x3000;
void AnnounceBlock(DosMemory& mem, uint16_t bufSeg, uint16_t bufOff) {
  mem.SetWord(DosMemory::kCommArea, 0x3244);
  mem.SetWord(DosMemory::kCommArea + 2, S);
  mem.SetWord(DosMemory::Linear(S, 0x02), T);
  mem.SetWord(DosMemory::Linear(S, 0x72), 2);
  mem.SetWord(DosMemory::Linear(S, 0x74), 0x3244);
  mem.SetWord(DosMemory::Linear(S, 0x76), 0x484D);
  mem.SetWord(DosMemory::Linear(T, 0x3E4), bufSeg);
  mem.SetWord(DosMemory::Linear(T, 0x3E6), bufOff);
  mem.SetWord(DosMemory::Linear(T, 0x3E8), 50);
}

TEST_F(Browse, InterfaceBlockReceivesTheTagline) {
  StandardHome(5);
  DosMemory& mem = con_->dosMemory();
  AnnounceBlock(mem, 0, 0x100);
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  char buf[51] = {};
  mem.Read(DosMemory::Linear(T, 0x100), buf, 50);
  EXPECT_EQ(std::string(buf), PadTo("Tagline 2", 50));
  EXPECT_EQ(mem.Word(DosMemory::Linear(S, 0x3E)), 'Q' | ('L' << 8));
  EXPECT_EQ(ReplyFile(), "");
}

TEST_F(Browse, ABlockWhoseBufferLiesOutsideMemoryGetsTheReplyFile) {
  StandardHome(5);
  DosMemory& mem = con_->dosMemory();
  AnnounceBlock(mem, 0xFFFF, 0xFFF0);  // past the first megabyte
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(mem.Word(DosMemory::Linear(S, 0x3E)), 0) << "no QL without a tagline";
  ASSERT_NE(ReplyFile(), "");
  EXPECT_EQ(ReadRaw(ReplyFile()).substr(0, 9), "Tagline 1");
}

TEST_F(Browse, FileHandoverIgnoresABlockAndMarksTheArea) {
  cfg_.ProgramParams[kFileHandover] = 1;
  StandardHome(5);
  DosMemory& mem = con_->dosMemory();
  mem.SetWord(DosMemory::kCommArea, 0x3244);
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(ReplyFile(), "");
}

TEST_F(Browse, QuittingWithoutChangesLeavesTheConfigurationAlone) {
  StandardHome(10);
  std::string before = ReadRaw("QL30.CFG");
  hb_->Key(key::kDown);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);
  EXPECT_EQ(ReplyFile(), "");
}

TEST_F(Browse, PermanentSoundSwitchIsWrittenBack) {
  StandardHome(10);
  std::string before = ReadRaw("QL30.CFG");
  hb_->Key(key::kF4);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  std::string cfg = ReadRaw("QL30.CFG");
  EXPECT_EQ(cfg[0], 1);
  EXPECT_EQ(cfg[10], cfg_.ProgramParams[kTunePlayer]);
  // Positions 1 and 11 and nothing else.
  before[0] = 1;
  before[10] = char(cfg_.ProgramParams[kTunePlayer]);
  EXPECT_EQ(cfg, before);
}

TEST_F(Browse, ShiftClickOnTheNoteIconShowsTheSwitchMessage) {
  cfg_.ProgramParams[kSoundEffects] = 1;
  StandardHome(10);
  hb_->Key(key::kF4);  // effects off, permanently
  EXPECT_EQ(Run(), -1);
  // The message lasted its 16 ticks and has gone; the icon shows "off".
  EXPECT_EQ(con_->ReadAttr(1, 1), cfg_.Colors[1][kMenuColor]);
}

using SwitchMessages = SelectorHome;

TEST_F(SwitchMessages, EachSwitchKeySaysItsNewStateForItsTicks) {
  cfg_.ProgramParams[kSoundEffects] = 1;
  cfg_.ProgramParams[kTunePlayer] = 0;
  StandardHome(10);
  for (int k : {key::kF2, key::kF3, key::kF4, key::kF5}) {
    hb_->Key(k);
    hb_->Wait(40);
  }
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TicksShown(" Sound F/X OFF "), 16);
  EXPECT_EQ(TicksShown(" Wurlitzer ON "), 24);
  EXPECT_EQ(TicksShown(" Sound F/X switch ON "), 16);
  EXPECT_EQ(TicksShown(" Wurlitzer switch OFF "), 24);
}

TEST_F(Browse, LastTagCoversTheRowUntilTheHighlightMoves) {
  cfg_.LastTagline = "The one I sent before";
  StandardHome(10);
  hb_->Key('l');
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(4, 28, 21), "The one I sent before");
  // A new run: L, then Down puts the tagline back on its row.
  hb_->Key('l');
  hb_->Key(key::kDown);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(4, 28, 10), "Tagline 1 ");
  EXPECT_EQ(con_->ReadAttr(5, 28), cfg_.Colors[1][kBarColor]);
}

TEST_F(Browse, EgaOptionOnAVgaScreenTakesTheEgaRowsAndPalette) {
  StandardHome(30);
  con_->SetPaletteRegister(6, 6);
  hb_->Key('z');
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run({"x/egax"}), 0);
  // The EGA row choices 25, 43: Z went straight to 43.
  EXPECT_EQ(int(uint8_t(ReadRaw("QL30.CFG")[kPosSelectorRows - 1])), 43);
  // At exit the default EGA palette, not the one found at start.
  EXPECT_EQ(con_->ReadPalette()[6], 20);
}

TEST_F(Browse, ConfigurationProblemsStopTheRunWithTheirMessage) {
  struct Case {
    std::string what, message;
    std::function<void()> prepare;
    int keys;  // typed; the stops after loading the configuration wait for one
  } cases[] = {
      {"no QL30.CFG", " Critical error - Unable to locate QL30.CFG file ", [] {}, 1},
      {"1525 bytes", " Critical error - Invalid or corrupted QL30.CFG file ",
       [&] { WriteRaw("QL30.CFG", std::string(1525, '\0')); }, 1},
      {"no tag files", " No tag files found ", [&] { WriteConfig(); }, 2},
  };
  for (const auto& c : cases) {
    c.prepare();
    hb_->Forget();
    for (int i = 0; i < c.keys; ++i) hb_->Key(' ');
    EXPECT_EQ(Run(), 1) << c.what;
    EXPECT_TRUE(hb_->Saw(c.message)) << c.what;
  }
}

TEST_F(Browse, TooLittleMemoryStopsTheRun) {
  StandardHome(3);
  setenv("QL3_FREEMEM", "23999", 1);
  hb_->Key(' ');
  hb_->Key(' ');
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(hb_->Saw(" Insufficient memory to run QL3 "));
}

TEST(TableSizing, FromFreeMemory) {
  struct Case {
    long freeBytes;
    int capacity, limit;
  } cases[] = {{81999, 1210, 1200}, {40000, 480, 470}, {24000, 160, 150}, {1000000, 1210, 1200}};
  for (const auto& c : cases) {
    int cap = 0, lim = 0;
    SizeTable(c.freeBytes, cap, lim);
    EXPECT_EQ(cap, c.capacity) << c.freeBytes;
    EXPECT_EQ(lim, c.limit) << c.freeBytes;
  }
}

}  // namespace
}  // namespace ql3::testing
