// ql3maint on the headless console: start-up stops, the screen, the file
// picker, marking, copy, move, save, the refusals and the end.
#include <sys/stat.h>

#include <functional>
#include <memory>

#include "file_limit.h"
#include "maint_fixture.h"
#include "menu.h"
#include "term_keys.h"

namespace ql3::testing {
namespace {

TEST_F(MaintHome, FatalStopsPrintTheirMessageAndEnd) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string message;
  } cases[] = {
      {"memory", [this] { setenv("QL3_FREEMEM", "149999", 1); StandardHome(3); },
       "Insufficient DOS memory to run QL3Maint"},
      {"no configuration", [this] { WriteTags("QL.TAG", {"%t", "a"}); },
       "Cannot find QL30.CFG configuration file."},
      {"short configuration",
       [this] {
         StandardHome(3);
         WriteRaw("QL30.CFG", ReadRaw("QL30.CFG").substr(0, 1525));
       },
       "Invalid or corrupted QL30.CFG configuration file."},
      {"no tag directory",
       [this] {
         cfg_.TagDirectory = "/nonexistent/tags";
         StandardHome(3);
       },
       "Tag directory /nonexistent/tags" + std::string(53 - 17, ' ') + " not found"},
      {"no tag file", [this] { WriteConfig(); },
       "No tag files found in " + std::string(".") + "/"},
      {"directory is a file",
       [this] {
         cfg_.TagDirectory = "plain";
         WriteConfig();
         WriteRaw("plain", "x");
       },
       "No tag files found in plain/"},
  };
  for (auto& c : cases) {
    Fresh();
    c.setUp();
    EXPECT_EQ(RunMaint(), 1) << c.what;
    EXPECT_EQ(m_->fatalText, c.message) << c.what;
    EXPECT_EQ(RowText(2, 1, int(c.message.size())), c.message.substr(0, 80)) << c.what;
    EXPECT_EQ(RowText(3, 1, 39), kTerminatedLine) << c.what;
  }
}

TEST_F(MaintHome, OneTagFileOfAnyNameLoadsWithoutThePicker) {
  WriteConfig();
  Numbered("MINE.TAG", "%My own", "Mine", 30);
  Quit();
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(m_->win[1].fileName, "MINE.TAG");
  EXPECT_EQ(m_->win[1].count, 30);
}

TEST_F(MaintHome, TheScreenOn25Rows) {
  WriteConfig();
  Numbered("ALPHA.TAG", "%Alpha file", "Alpha", 30);
  Numbered("BETA.TAG", "%Beta file", "Beta", 40);
  hb_->Keys("a");  // the picker's hot letter chooses Alpha
  hb_->Key(key::kTab);
  hb_->Keys("b");
  EXPECT_EQ(RunMaint(), -1);
  const auto& col = cfg_.Colors[1];
  // Banner, title line, list rows, frame bottom, shadow, status line.
  EXPECT_EQ(RowText(1, 21, 37), kMaintBanner);
  EXPECT_EQ(con_->ReadAttr(1, 1), col[kMenuColor]);
  EXPECT_EQ(RowText(3, 26, 15), " 2-Beta file   ");
  EXPECT_EQ(con_->ReadAttr(3, 30), col[kLabelColor]);
  EXPECT_EQ(RowText(4, 26, 10), "  Beta 1  ");
  EXPECT_EQ(con_->ReadAttr(4, 30), col[kBarColor]);
  EXPECT_EQ(RowText(22, 26, 10), "  Beta 19 ");
  EXPECT_EQ(con_->ReadAttr(22, 30), col[kTagColor]);
  EXPECT_EQ(con_->ReadChar(23, 25), 200);  // the frame's corner
  EXPECT_EQ(con_->ReadChar(24, 27), 223);
  EXPECT_EQ(con_->ReadChar(24, 79), 223);
  EXPECT_EQ(con_->ReadChar(23, 79), 219);
  EXPECT_EQ(con_->ReadChar(4, 79), 219);
  EXPECT_EQ(RowText(25, 1, 80),
            "  File1: ALPHA    Tags:  30  Mrks:   0  \x10 File2: BETA     Tags:  40  Mrks:   0 \x11");
  EXPECT_EQ(con_->ReadAttr(25, 39), col[kMenuColor]);
  EXPECT_EQ(con_->ReadAttr(25, 40), col[kMenuHotColor]);
  // Buttons: slot k at row 3 + 2(k - 1), slots 5 and 16 empty.
  struct Button {
    int row, col;
    const char* face;
  } buttons[] = {{3, 1, "  load 1  "}, {9, 1, " deLfile  "}, {13, 1, " Edittag  "},
                 {23, 1, " Movetag  "}, {3, 13, "  load 2  "}, {9, 13, " scrnsiZe "},
                 {13, 13, " marKall  "}, {23, 13, "   Quit   "}};
  for (const auto& b : buttons) EXPECT_EQ(RowText(b.row, b.col, 10), b.face) << b.row;
  EXPECT_EQ(RowText(11, 1, 24), std::string(24, ' '));
}

// An 80x24 terminal: the screen is laid out for 24 rows, the list one row
// shorter, and the saved size stays as it was.
TEST_F(MaintHome, A24RowTerminalShowsTheListOneRowShorter) {
  hb_->SetHostRows(24);
  WriteConfig();
  Numbered("QL.TAG", "%Test taglines", "Tagline", 40);
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(con_->Rows(), 24);
  EXPECT_EQ(RowText(21, 26, 12), "  Tagline 18");
  EXPECT_EQ(con_->ReadChar(22, 25), 200);  // the frame's corner
  EXPECT_EQ(RowText(24, 3, 6), "File1:");
  // The buttons start a row higher: the last ones, Move and Quit, keep
  // their shadows on row 23, above the status line.
  EXPECT_EQ(RowText(2, 1, 10), "  load 1  ");
  for (int col : {2, 11, 14, 23}) EXPECT_EQ(con_->ReadChar(23, col), 223) << col;
  Quit();
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(uint8_t(ReadRaw("QL30.CFG")[size_t(kPosSelectorRows - 1)]), 25);
}

TEST_F(MaintHome, PickerOrderSecondFileAndTheSameFileRefusal) {
  WriteConfig();
  WriteTags("ONE.TAG", {"%Zebra things", "z"});
  WriteTags("TWO.TAG", {"%Apples", "a"});
  WriteTags("THREE.TAG", {"Mango without a percent", "m"});
  WriteRaw("ZERO.TAG", "");
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);  // Apples into window 1
  hb_->Key(key::kTab);    // no second file: refused, then the picker for window 2
  hb_->Wait(40);          // the refusal runs its time
  hb_->Keys("a");         // Apples again: refused
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(RowText(4, 26, 12), "[New File]  ");
  EXPECT_EQ(RowText(5, 26, 12), "Apples      ");
  EXPECT_EQ(RowText(6, 26, 12), "Mango withou");
  EXPECT_EQ(RowText(7, 26, 12), "Zebra things");
  EXPECT_EQ(RowText(3, 26, 34), " Select new Tag File (TagFile #2) ");
  EXPECT_EQ(m_->win[1].fileName, "TWO.TAG");
  EXPECT_EQ(TicksShown(" Switch/Copy/Move/DupeMark requires second file "), 36);
  EXPECT_EQ(TicksShown(" Can't load same file in both windows "), 36);
  EXPECT_EQ(RowText(3, 1, 24), std::string(24, ' '));  // no buttons while picking
}

TEST_F(MaintHome, MarkCopySwitchMoveAndMoveWithin) {
  WriteConfig();
  Numbered("A.TAG", "%Apples", "a", 5);
  Numbered("B.TAG", "%Berries", "b", 3);
  hb_->Keys("a");  // A into window 1
  hb_->Keys("2b");  // B into window 2
  hb_->Key(key::kTab);
  hb_->Key(key::kDown);
  hb_->Keys("   ");  // marks a2..a4, the highlight on a5
  hb_->Keys("c");
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(Texts(2), (V{"b 1", "b 2", "b 3", "*a 2", "*a 3", "*a 4"}));
  EXPECT_EQ(TicksShown(" 3 taglines copied"), 24);
  EXPECT_TRUE(m_->win[2].changed);
  EXPECT_FALSE(m_->win[1].changed);

  Fresh();
  WriteConfig();
  Numbered("A.TAG", "%Apples", "a", 5);
  Numbered("B.TAG", "%Berries", "b", 3);
  hb_->Keys("a2b");
  hb_->Key(key::kTab);
  hb_->Key(key::kDown);
  hb_->Keys("   m");
  hb_->Key(key::kTab);
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(Texts(1), (V{"a 1", "a 5"}));
  EXPECT_EQ(m_->win[1].savedCurrent, 2);  // the anchor
  EXPECT_EQ(Texts(2), (V{"b 1", "b 2", "b 3", "*a 2", "*a 3", "*a 4"}));
  EXPECT_EQ(m_->active, 2);
  EXPECT_EQ(m_->view.current, 4);  // on the first moved tagline
  EXPECT_EQ(RowText(7, 26, 8), "\xFE a 2   ");

  Fresh();
  WriteConfig();
  WriteTags("A.TAG", {"%Apples", "A", "B", "C", "D", "E"});
  WriteTags("B.TAG", {"%Berries", "x"});
  hb_->Keys("a2b");
  hb_->Key(key::kTab);
  hb_->Key(key::kDown);
  hb_->Keys(" ");
  hb_->Key(key::kDown);
  hb_->Keys(" ");  // B and D marked, on E
  hb_->Key(key::kEnter, kCtrl);
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(Texts(1), (V{"A", "C", "*B", "*D", "E"}));
  EXPECT_EQ(m_->win[1].markCount, 2);
}

TEST_F(MaintHome, SaveWritesTheFileAndKeepsTheOldAsBagQuitAsks) {
  WriteConfig();
  WriteTags("A.TAG", {"Apples untitled", "one   ", "two"});
  WriteTags("B.TAG", {"%Berries", "x"});
  std::string oldB = ReadRaw("B.TAG");
  hb_->Keys("a2b");
  hb_->Key(key::kTab);
  hb_->Keys(" c");   // copy "one" to B
  hb_->Key(key::kTab);
  hb_->Keys("v");    // save B
  hb_->Wait(30);     // its message runs its time
  hb_->Key(key::kTab);
  hb_->Keys(" d");   // delete "two" from A
  Answer('Y');
  Quit('N');         // A changed: not saved
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(ReadRaw("B.TAG"), "%Berries\r\nx\r\none\r\n");
  EXPECT_EQ(ReadRaw("B.BAG"), oldB);
  EXPECT_EQ(ReadRaw("A.TAG"), "Apples untitled\r\none   \r\ntwo\r\n");
  EXPECT_FALSE(Has("A.BAG"));
  EXPECT_EQ(TimesShown(" A.TAG has changed.  Save it now [Y]/N? "), 1);
  EXPECT_EQ(TicksShown(" Saving B.TAG "), 24);
}

TEST_F(MaintHome, EveryRefusalShowsItsText) {
  struct Case {
    const char* keys;
    bool roActive, roOther, second;
    std::string text;
    int ticks;
  } cases[] = {
      {"m", true, false, true, " Cannot Move from RO file", 45},
      {"c", false, true, true, " Cannot Copy/Move to RO file", 45},
      {"d", true, false, true, " Cannot edit or sort RO file", 45},
      {"o", true, false, true, " Cannot edit or sort RO file", 45},
      {"c", false, false, true, " Copy/Move/Delete operate on marked taglines - none found ", 45},
      {"M", false, false, true, " Copy/Move/Delete operate on marked taglines - none found ", 45},
      {"w", false, false, false, " Switch/Copy/Move/DupeMark requires second file ", 36},
  };
  for (const auto& c : cases) {
    Fresh();
    WriteConfig();
    WriteTags("A.TAG", {"%Apples", "Mango", "b"});
    WriteTags("B.TAG", {"%Berries", "x"});
    if (c.roActive) chmod(Path("A.TAG").c_str(), 0444);
    if (c.roOther) chmod(Path("B.TAG").c_str(), 0444);
    hb_->Keys("a");
    if (c.second) {
      hb_->Keys("2b");
      hb_->Key(key::kTab);
    }
    if (std::string(c.keys) == "M")
      hb_->Key('M', kShift);
    else
      hb_->Keys(c.keys);
    EXPECT_EQ(RunMaint(), -1) << c.text;
    EXPECT_EQ(TicksShown(c.text), c.ticks) << c.keys << c.text;
    EXPECT_EQ(m_->win[1].count, 2);
    EXPECT_EQ(m_->win[1].markCount, 0);
  }
}

// With MenuFlash on, a command shows its button pressed: the button it
// belongs to when it has none of its own, no button when it is refused.
TEST_F(MaintHome, MenuFlashShowsTheButtonOfTheCommand) {
  struct Case {
    const char* what;
    std::function<void(RecordingBackend&)> keys;
    int slot;  // the button shown pressed after the set-up's; 0 for none
  } cases[] = {
      {"M: Move", [](RecordingBackend& k) { k.Keys(" m"); }, 11},
      {"Ctrl+Enter: Move", [](RecordingBackend& k) { k.Keys(" "); k.Key(key::kEnter, kCtrl); }, 11},
      {"F3: load 1", [](RecordingBackend& k) { k.Key(key::kF3); }, 1},
      {"Ctrl+P: Insert", [](RecordingBackend& k) { k.Key(key::kCtrlP, kCtrl); }, 8},
      {"Space: none", [](RecordingBackend& k) { k.Keys(" "); }, 0},
      {"D refused: none", [](RecordingBackend& k) { k.Keys("d"); }, 0},
  };
  for (const auto& c : cases) {
    Fresh();
    cfg_.ProgramParams[kMenuFlash] = 1;
    WriteConfig();
    WriteTags("A.TAG", {"%Apples", "a 1", "a 2"});
    WriteTags("B.TAG", {"%Berries", "b 1"});
    hb_->Keys("a2b");  // load 2 flashes
    hb_->Key(key::kTab);  // and view 1-2
    c.keys(*hb_);
    RunMaint();
    std::vector<int> pressed;
    const MenuGeometry g = MaintMenuGeometry(25);
    for (size_t i = 0; i < hb_->Shots().size(); ++i)
      for (int slot = 1; slot <= 22; ++slot) {
        auto down = [&](size_t shot) {
          return hb_->Shots()[shot].screen.Get(g.Row(slot), g.Col(slot) + 1).attr == 135;
        };
        if (down(i) && (i == 0 || !down(i - 1))) pressed.push_back(slot);
      }
    std::vector<int> expected{12, 2};
    if (c.slot != 0) expected.push_back(c.slot);
    EXPECT_EQ(pressed, expected) << c.what;
  }
}

TEST_F(MaintHome, ColourSetKeyAndQuitRewriteOnlyByte1520) {
  StandardHome(3);
  std::string before = ReadRaw("QL30.CFG");
  hb_->Key(key::AltLetter('D'));
  Quit();
  EXPECT_EQ(RunMaint(), 0);
  std::string after = ReadRaw("QL30.CFG");
  ASSERT_EQ(after.size(), before.size());
  before[1519] = 14;
  EXPECT_EQ(after, before);
}

TEST_F(MaintHome, LoadingKeepsTheLastLineCutsAt50AndTitlesWithoutPercent) {
  WriteConfig();
  WriteRaw("A.TAG", std::string("No percent title\r\nfirst\r\n") + std::string(60, 'x') +
                        std::string("\r\nwith\0nul\r\nlast", 16));
  WriteTags("B.TAG", {"%Only a title"});
  hb_->Keys("n2o");  // A into window 1, "Only a title" into window 2
  EXPECT_EQ(RunMaint(), -1);
  const TagWindow& a = m_->win[1];
  EXPECT_EQ(a.rawTitle, "%No percent title");
  EXPECT_EQ(a.displayTitle, "No percent title");
  EXPECT_EQ(Texts(1), (V{"first", std::string(50, 'x'), std::string("with\0nul", 8), "last"}));
  const TagWindow& b = m_->win[2];
  EXPECT_EQ(b.displayTitle, "Hey! This is an empty tag file");
  EXPECT_EQ(Texts(2), (V{kStardom}));
  EXPECT_FALSE(b.changed);
}

TEST_F(MaintHome, A1201TaglineFileEndsTheProgramAndWritesNothing) {
  WriteConfig();
  Numbered("BIG.TAG", "%Big", "t", 1201);
  Numbered("FULL.TAG", "%Full", "t", 1200);
  std::string big = ReadRaw("BIG.TAG");
  hb_->Keys("f");  // 1200 load
  hb_->Keys("o");  // a change, so the end asks
  hb_->Keys("2b");
  hb_->Key(key::kEnter);  // first message
  hb_->Key(key::kEnter);  // second message
  Answer('N');            // FULL.TAG has changed: not saved
  EXPECT_EQ(RunMaint(), 1);
  EXPECT_EQ(m_->win[1].count, 1200);
  EXPECT_EQ(m_->fatalText, "File >1200 taglines cannot be loaded.  Program terminated.");
  EXPECT_EQ(TimesShown(" File >1200 taglines cannot be loaded.  Program terminated. "), 1);
  EXPECT_EQ(TimesShown(" Use other editor to reduce file size and rerun QL3Maint. "), 1);
  EXPECT_EQ(ReadRaw("BIG.TAG"), big);
  EXPECT_FALSE(Has("BIG.BAG"));
}

TEST_F(MaintHome, ReadOnlyFileLoadsWithItsMessage) {
  WriteConfig();
  WriteTags("A.TAG", {"%Apples", "a"});
  chmod(Path("A.TAG").c_str(), 0444);
  hb_->Wait(40);
  Quit();
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_TRUE(m_->win[1].readOnly);
  EXPECT_EQ(TicksShown(" Read-Only file - editing disabled "), 36);
}

TEST_F(MaintHome, DuplicatesSortNextMarkAndLetterJumpFromTheKeyboard) {
  WriteConfig();
  WriteTags("A.TAG", {"%Apples", "Zebra", "apple", "Banana"});
  WriteTags("B.TAG", {"%Berries", "Zebra", "apple  ", "BANANA"});
  hb_->Keys("a2b");
  hb_->Key(key::kTab);
  hb_->Key(key::kDown);
  hb_->Keys(" ");  // apple marked, on Banana
  hb_->Key(key::kAltEquals);
  Answer('N');     // the marks stay
  hb_->Wait(40);   // the count runs its time
  hb_->Keys("o");
  hb_->Key(key::kCtrlT, kCtrl);  // the next mark after Banana: Zebra
  hb_->Key('A', kShift);   // the next tagline beginning with A, from the top
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(TimesShown(" Remove existing marks Y/[N]? "), 1);
  EXPECT_EQ(TicksShown(" 2 duplicate taglines found "), 32);
  EXPECT_EQ(Texts(1), (V{"*apple", "Banana", "*Zebra"}));
  EXPECT_EQ(m_->win[1].markCount, 2);
  EXPECT_TRUE(m_->win[1].changed);
  EXPECT_FALSE(m_->win[2].changed);
  EXPECT_EQ(m_->view.current, 1);
}

// C with Caps Lock on is Copy. A legacy terminal sends Shift+C and Caps
// Lock+C alike, so a capital that is a command runs it; the keyboard
// protocol (kitty's bytes, as recorded) reports Shift itself, and then only
// a held Shift makes a letter jump. A capital that is no command jumps.
TEST_F(MaintHome, CapitalsRunTheirCommandUnlessShiftIsKnownToBeHeld) {
  ShiftState guessed = kShift;
  guessed.shiftGuessed = true;
  struct Case {
    const char* what;
    std::vector<std::pair<int, ShiftState>> keys;  // after the marks
    bool copied;
    int current;
  } cases[] = {
      {"legacy C", {{'C', guessed}}, true, 3},
      {"kitty Caps Lock, C", {}, true, 3},
      {"kitty Shift+C", {}, false, 2},
      {"legacy B", {{'B', guessed}}, false, 1},
  };
  const char* kitty[] = {"\x1b[57358u\x1b[57358;65:3u\x1b[99;65;67u\x1b[99;65:3u",
                         "\x1b[57441u\x1b[99:67;2;67u\x1b[57441;2:3u\x1b[99;1:3u"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    if (i > 0) Fresh();
    WriteConfig();
    WriteTags("A.TAG", {"%Apples", "Banana", "Cherry", "Date"});
    Numbered("B.TAG", "%Berries", "b", 2);
    hb_->Keys("a2b");
    hb_->Key(key::kTab);
    hb_->Key(key::kDown);
    hb_->Keys(" ");  // Cherry marked, on Date
    for (const auto& [k, mods] : c.keys) hb_->Key(k, mods);
    if (i == 1 || i == 2) {
      KeyDecoder d;
      std::vector<InputEvent> evs;
      d.Feed(kitty[i - 1], evs);
      for (const auto& ev : evs) hb_->Key(ev.key, ev.mods);
    }
    EXPECT_EQ(RunMaint(), -1) << c.what;
    EXPECT_EQ(Texts(2).size(), c.copied ? 3u : 2u) << c.what;
    EXPECT_EQ(m_->view.current, c.current) << c.what;
  }
}

// A command's work is done and on the screen before its message shows, and
// a key typed during the message ends it and is then read: here a Tab,
// which shows the other window at once.
TEST_F(MaintHome, CommandsShowTheirWorkFirstAndAKeyEndsTheirMessage) {
  // What the first screen with the message showed, and the files then.
  struct Watch : RecordingBackend {
    std::string message, status;
    std::function<bool()> saved;
    bool wasSaved = false;
    void Present(const Frame& f) override {
      RecordingBackend::Present(f);
      if (!status.empty() || ql3::testing::RowText(*f.screen, kMessageRow).find(message) == std::string::npos)
        return;
      status = ql3::testing::RowText(*f.screen, f.screen->Rows());
      wasSaved = saved();
    }
  };
  struct Case {
    const char* what;
    std::string keys;  // after A is loaded into window 1 and B into window 2
    int command;
    std::string message;
    std::string status;  // on the status line under the message
    bool saved;
  };
  const Case cases[] = {
      {"copy of 1200", "\tk", 'c', " 1200 taglines copied", "File2: B        Tags:1210", false},
      {"duplicate marking", "\t", key::kAltEquals, " 10 duplicate taglines found ", "Mrks:  10", false},
      {"save", "", 'v', " Saving B.TAG ", "File2: B        Tags:  10", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    auto* watch = new Watch;
    watch->message = c.message;
    watch->saved = [this] { return Has("B.BAG"); };
    hb_ = watch;
    con_.reset(new Console(std::unique_ptr<Backend>(watch)));
    WriteConfig();
    Numbered("A.TAG", "%Apples", "a", 1200);
    Numbered("B.TAG", "%Berries", "a", 10);  // ten of A's
    hb_->Keys("a2b");
    for (char k : c.keys) k == '\t' ? hb_->Key(key::kTab) : hb_->Keys(std::string(1, k));
    hb_->Wait(40);
    hb_->Key(c.command);
    hb_->Key(key::kTab);
    EXPECT_EQ(RunMaint(), -1);
    EXPECT_NE(watch->status.find(c.status), std::string::npos) << watch->status;
    EXPECT_EQ(watch->wasSaved, c.saved);
    auto shown = hb_->TicksEachShowing(c.message, kMessageRow);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LT(shown[0], 1.0);  // the Tab ended it at once
    EXPECT_EQ(m_->active, c.keys.empty() ? 1 : 2);  // and was read
  }
}

TEST_F(MaintHome, ClicksOnButtonsAndTheScrollBar) {
  StandardHome(40);
  hb_->Click(13, 15);  // marKall
  hb_->Click(21, 78);  // the track, near its bottom
  hb_->Click(9, 30, kButtonRight);  // quits
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(m_->win[1].markCount, 40);
  EXPECT_GT(m_->view.current, 30);
}

TEST_F(MaintHome, ScreenSizesCycleAndTheButtonsSpreadOut) {
  StandardHome(60);
  hb_->Keys("z");
  hb_->Keys("z");  // 43 rows
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(con_->Rows(), 43);
  EXPECT_EQ(RowText(6, 1, 10), " vieW 1\x1D" "2 ");  // slot 2, three rows down
  EXPECT_EQ(RowText(43, 3, 6), "File1:");
  EXPECT_EQ(con_->ReadChar(41, 25), 200);  // 37 rows of taglines
  hb_->Keys("zzzz");  // 28, 43, 50, then 25 again
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(con_->Rows(), 25);
}

// Started in 24 rows, then the terminal grows to 50: Z offers 25, 28, 43, 50
// and then 25 again, the terminal's rows now, not the 24 it had.
TEST_F(MaintHome, ScreenSizesFollowTheTerminalAfterAResize) {
  hb_->SetHostRows(24);
  StandardHome(60);
  hb_->Resize(50);
  hb_->Keys("zzzzz");  // 25, 28, 43, 50 and 25 again
  hb_->Resize(30);
  hb_->Keys("zz");  // 28, then 30: the terminal's own rows
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(con_->Rows(), 30);
  EXPECT_EQ(RowText(30, 3, 6), "File1:");
}

TEST_F(MaintHome, AFifoADirectoryAndBinaryGarbageNeitherHangNorCrash) {
  WriteConfig();
  std::string garbage;
  for (int i = 0; i < 20000; ++i) garbage += char((i * 7919 + i / 13) % 256);
  WriteRaw("JUNK.TAG", garbage);
  ASSERT_EQ(mkfifo(Path("PIPE.TAG").c_str(), 0644), 0);
  fs::create_directory(Path("DIR.TAG"));
  Quit();
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(m_->win[1].fileName, "JUNK.TAG");  // the only tag file
  EXPECT_GT(m_->win[1].count, 10);
  EXPECT_LE(m_->win[1].count, kLoadLimit);
  EXPECT_EQ(ReadRaw("JUNK.TAG"), garbage);
}

TEST_F(MaintHome, SavesKeepTheFilesLineEndsAndAFailedSaveLosesNothing) {
  WriteConfig();
  WriteRaw("A.TAG", "%Apples\nred\ngreen\n");
  WriteTags("B.TAG", {"%Berries", std::string(40, 'b')});
  std::string oldB = ReadRaw("B.TAG");
  hb_->Keys("a2b");  // A in window 1, B in window 2 (active)
  hb_->Key(key::kTab);
  hb_->Keys(" c");   // "red" copied to B, which is then too big for the disk
  hb_->Keys("v");    // A saved: unchanged text, its own LF line ends
  hb_->Key(key::kTab);
  {
    FileSizeLimit disk(30);
    hb_->Keys("v");
    hb_->Key(key::kEnter);  // the failure waits for a key
    EXPECT_EQ(RunMaint(), -1);
  }
  EXPECT_EQ(ReadRaw("A.TAG"), "%Apples\nred\ngreen\n");
  EXPECT_EQ(ReadRaw("B.TAG"), oldB);
  EXPECT_TRUE(m_->win[2].changed);
  EXPECT_TRUE(hb_->Saw("B.TAG is unchanged", kMessageRow));
}

}  // namespace
}  // namespace ql3::testing
