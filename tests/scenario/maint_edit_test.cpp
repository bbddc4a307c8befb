// ql3maint's editing on the headless console: edit, insert and the
// clipboard, find and find again, the new file, the title change, the file
// deletion, and saving or deleting when the disk refuses.
#include <ctime>
#include <set>

#include "maint_fixture.h"
#include "sysfile.h"
#include "system.h"

namespace ql3::testing {
namespace {

constexpr ShiftState kCtrlOnly{false, true, false, false};

class MaintEditHome : public MaintHome {
 protected:
  // One file of the given taglines as A.TAG, loaded at start-up.
  void OneFile(const std::vector<std::string>& tags, const std::string& title = "%Apples") {
    WriteConfig();
    std::vector<std::string> lines{title};
    lines.insert(lines.end(), tags.begin(), tags.end());
    WriteTags("A.TAG", lines);
  }
  void Enter() { hb_->Key(key::kEnter); }
  void Esc() { hb_->Key(key::kEsc); }
  // The names in the home.
  std::set<std::string> Entries() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  // The bottom row's prompt or status line.
  std::string Bottom() { return RowText(25); }
};

TEST_F(MaintEditHome, EditAndInsertChangeTheWindowOnlyWhenTheyShould) {
  const V abc{"one", "two", "three"};
  struct Case {
    const char* what;
    std::function<void(RecordingBackend&)> keys;
    V texts;
    bool changed;
  } cases[] = {
      {"E, Enter: no change", [](RecordingBackend& k) { k.Keys("e"); k.Key(key::kEnter); }, abc, false},
      {"E, typing, Enter", [](RecordingBackend& k) { k.Keys("eX"); k.Key(key::kEnter); },
       V{"Xne", "two", "three"}, true},
      {"E, typing, Esc", [](RecordingBackend& k) { k.Keys("eX"); k.Key(key::kEsc); }, abc, false},
      {"E, Alt+C clears the text", [](RecordingBackend& k) { k.Keys("e"); k.Key(key::AltLetter('C')); k.Key(key::kEnter); },
       V{"", "two", "three"}, true},
      {"I, Enter on the blank line",
       [](RecordingBackend& k) { k.Key(key::kDown); k.Keys("i"); k.Key(key::kEnter); },
       V{"one", "", "two", "three"}, true},
      {"Ins, typing, Esc removes the slot",
       [](RecordingBackend& k) { k.Key(key::kIns); k.Keys("new"); k.Key(key::kEsc); }, abc, false},
      {"Ctrl+K, Ctrl+P, then Ins also pastes",
       [](RecordingBackend& k) {
         k.Key(key::kDown);
         k.Key(key::kCtrlK, kCtrlOnly);  // on "two"
         k.Key(key::kUp);
         k.Key(key::kCtrlP, kCtrlOnly);
         k.Key(key::kEnter);
         k.Key(key::kIns);
         k.Key(key::kEnter);
       },
       V{"two", "two", "one", "two", "three"}, true},
  };
  for (auto& c : cases) {
    Fresh();
    OneFile(abc);
    c.keys(*hb_);
    EXPECT_EQ(RunMaint(), -1) << c.what;
    EXPECT_EQ(Texts(1), c.texts) << c.what;
    EXPECT_EQ(m_->win[1].changed, c.changed) << c.what;
    EXPECT_EQ(m_->win[1].count, int(c.texts.size())) << c.what;
  }
}

TEST_F(MaintEditHome, TheFieldLiesOverTheRowWithItsMarker) {
  OneFile({"one", "two"});
  hb_->Key(key::kDown);
  hb_->Keys("e");
  EXPECT_EQ(RunMaint(), -1);  // still editing when the script ends
  EXPECT_EQ(RowText(5, 26, 6), "\xCD\x10two ");
  EXPECT_EQ(con_->CursorRow(), 5);
  EXPECT_EQ(con_->CursorCol(), 28);
  EXPECT_TRUE(con_->CursorShown());
  EXPECT_EQ(int(con_->ReadAttr(5, 26)), m_->Colour(kBarColor));
}

// The text cursor shows only while a field is edited.
TEST_F(MaintEditHome, NoTextCursorOutsideAField) {
  for (bool edited : {false, true}) {
    SCOPED_TRACE(edited);
    m_.reset();
    FreshConsole();
    OneFile({"one", "two"});
    if (edited) {
      hb_->Keys("e");
      Enter();
    }
    EXPECT_EQ(RunMaint(), -1);
    EXPECT_FALSE(con_->CursorShown());
  }
}

// The prompt and its field are centred together on the bottom row.
TEST_F(MaintEditHome, PromptsSitCentredOnTheBottomRow) {
  struct Case {
    const char* key;
    std::string prompt;
    int col;
  } cases[] = {
      {"f", "Search string: ", 7},                         // (80 - 15 - 50) / 2
      {"n", "New File Name (omit .TAG extension): ", 17},  // (80 - 37 - 8) / 2
  };
  for (auto& c : cases) {
    Fresh();
    OneFile({"one"});
    hb_->Keys(c.key);
    EXPECT_EQ(RunMaint(), -1);  // still in the prompt
    EXPECT_EQ(RowText(25, c.col, int(c.prompt.size())), c.prompt) << c.key;
    EXPECT_EQ(con_->CursorRow(), 25) << c.key;
    EXPECT_EQ(con_->CursorCol(), c.col + int(c.prompt.size())) << c.key;
    EXPECT_EQ(int(con_->ReadAttr(25, 1)), m_->Colour(kPromptColor)) << c.key;
  }
}

// While the new row of a short list is edited, the rows it pushed down are
// all shown, the last one included.
TEST_F(MaintEditHome, InsertOnAShortListShowsEveryRowWhileEditing) {
  OneFile({"one", "two", "three"});
  hb_->Keys("i");
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_NE(RowText(5).find("one"), std::string::npos) << RowText(5);
  EXPECT_NE(RowText(7).find("three"), std::string::npos) << RowText(7);
}

// "+" needs Shift on a terminal's keyboard; that Shift is not held for
// marking, so "+" unmarks as Space does, and Shift+Space only marks.
TEST_F(MaintEditHome, PlusMarksAndUnmarksLikeSpace) {
  OneFile({"one", "two", "three"});
  hb_->Key('+', kShift);
  hb_->Key(key::kUp);
  hb_->Key('+', kShift);  // unmarks "one"
  hb_->Key(' ');          // marks "two"
  hb_->Key(key::kUp);
  hb_->Key(' ', kShift);  // Shift+Space (Alt+Space on a terminal): "two" stays marked
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(Texts(1), (V{"one", "*two", "three"}));
}

TEST_F(MaintEditHome, InsertIntoAFullWindowIsRefused) {
  WriteConfig();
  Numbered("A.TAG", "%Apples", "a", 1200);
  Numbered("B.TAG", "%Berries", "b", 10);
  hb_->Keys("a2bkc");  // 10 copied to A: 1210
  hb_->Key(key::kTab);
  hb_->Keys("i");
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(m_->win[1].count, kSlotCount);
  EXPECT_EQ(TicksShown(" Insufficient memory to insert new tag "), 27);
}

TEST_F(MaintEditHome, FindWithPrefixesWrapsAndSaysWhatItFound) {
  OneFile({"a catalog of things", "the cat sat", "nothing here", "Cat nap"});
  hb_->Key(key::kCtrlF, kCtrlOnly);  // before any search
  hb_->Wait(30);                     // its message runs its time
  hb_->Keys("f^cat");
  Enter();                 // whole words: skips the catalog
  hb_->Key(key::kCtrlF, kCtrlOnly);  // again: "Cat nap"
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(TicksShown(" No search argument specified "), 24);
  EXPECT_EQ(m_->view.current, 4);
  EXPECT_EQ(m_->searchString, "^cat");
  EXPECT_EQ(Bottom().substr(0, 8), "\x10 File1:");  // the prompt's row given back

  struct Case {
    const char* what;
    const char* search;
    int start;  // Downs before F
    int found;  // 0: the message
  } cases[] = {
      {"letters inside a word", "cat", 0, 2},  // from 1: the first match after it
      {"exact case only", "`Cat", 0, 4},
      {"wraps from the current", "thing", 3, 1},
      {"only the current matches", "nothing", 2, 0},
      {"prefix characters only", "~", 0, 2},
  };
  for (auto& c : cases) {
    Fresh();
    OneFile({"a catalog of things", "the cat sat", "nothing here", "Cat nap"});
    for (int i = 0; i < c.start; ++i) hb_->Key(key::kDown);
    hb_->Keys(std::string("f") + c.search);
    Enter();
    EXPECT_EQ(RunMaint(), -1) << c.what;
    EXPECT_EQ(m_->view.current, c.found ? c.found : c.start + 1) << c.what;
    EXPECT_EQ(TimesShown(" No matching taglines found "), c.found ? 0 : 1) << c.what;
  }
}

TEST_F(MaintEditHome, AnEmptyOrCancelledSearchKeepsTheLastOne) {
  OneFile({"alpha", "beta", "alpha beta"});
  hb_->Keys("fbeta");
  Enter();
  hb_->Keys("f");
  Esc();
  hb_->Keys("fx");  // typed over the old text's first letter, then cancelled
  hb_->Key(kMouseSecondary);
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(m_->searchString, "beta");
  EXPECT_EQ(m_->view.current, 2);
}

TEST_F(MaintEditHome, NewFileFromTheMenuAndFromThePicker) {
  using namespace std::chrono;
  std::tm t{};
  t.tm_year = 2026 - 1900; t.tm_mon = 11; t.tm_mday = 12;
  t.tm_hour = 20; t.tm_min = 5; t.tm_sec = 9; t.tm_isdst = -1;
  SetClockForTests(system_clock::from_time_t(std::mktime(&t)));
  OneFile({"one"});
  WriteTags("mine.tag", {"%Mine", "m"});  // another case, the same name
  hb_->Keys("a");      // two files: the picker first
  hb_->Keys("na.b");
  Enter();              // a dot: invalid
  hb_->Wait(30);
  Enter();              // empty: invalid
  hb_->Wait(30);
  hb_->Keys("MINE");
  Enter();              // exists, in other letter case
  hb_->Wait(30);
  hb_->Keys("mytags");
  Enter();
  EXPECT_EQ(RunMaint(), -1);
  SetClockForTests(WallClock{});
  EXPECT_EQ(TimesShown(" Invalid file name "), 2);
  EXPECT_EQ(TicksShown(" MINE.TAG already exists "), 24);
  EXPECT_EQ(TicksShown("MYTAGS.TAG file created "), 36);
  EXPECT_EQ(ReadRaw("MYTAGS.TAG"),
            "MYTAGS.TAG created on 12-12-2026 at 20:05:09\r\nQL3, your way to one-liner stardom!\r\n");
  EXPECT_EQ(m_->mode, MaintMode::kList);  // outside the picker nothing more happens
  EXPECT_FALSE(Has("A.BAG"));
}

TEST_F(MaintEditHome, NewFileChosenInThePickerLoadsIntoItsWindow) {
  WriteConfig();
  Numbered("A.TAG", "%Apples", "a", 3);
  Numbered("B.TAG", "%Berries", "b", 3);
  hb_->Keys("a2");      // A in window 1, the picker for window 2
  Enter();              // "[New File]"
  hb_->Keys("fresh");
  Enter();
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(m_->active, 2);
  EXPECT_EQ(m_->win[2].fileName, "FRESH.TAG");
  EXPECT_EQ(Texts(2), V{kStardom});
  EXPECT_EQ(m_->win[2].rawTitle.substr(0, 22), "%FRESH.TAG created on ");
  EXPECT_EQ(RowText(3, 27, 21), "2-FRESH.TAG created o");
}

TEST_F(MaintEditHome, NewFileCancelledInThePickerStaysThere) {
  WriteConfig();
  Numbered("A.TAG", "%Apples", "a", 3);
  Numbered("B.TAG", "%Berries", "b", 3);
  Enter();  // "[New File]" at start-up
  Esc();
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(m_->mode, MaintMode::kPicker);
  EXPECT_EQ(CountMatches(dir_ + "/*.TAG"), 2);
}

TEST_F(MaintEditHome, TitleNeedsAPercentAndChangesOnlyWhenDifferent) {
  OneFile({"one"}, "%Apples");
  hb_->Keys("t");
  Enter();                  // unchanged
  hb_->Keys("t");
  hb_->Key(key::kDel);      // "Apples": no "%"
  Enter();
  hb_->Wait(40);
  hb_->Keys("x");           // again from "%Apples": "xApples"
  Esc();                    // Esc keeps the edit as well
  hb_->Wait(40);
  hb_->Key(key::kEnd);
  hb_->Keys(" %");
  Enter();
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(TimesShown(" Title must have % preceding hot letter "), 2);
  EXPECT_EQ(m_->win[1].rawTitle, "%Apples %");
  EXPECT_EQ(m_->win[1].displayTitle, "Apples %");
  EXPECT_TRUE(m_->win[1].changed);
  EXPECT_EQ(RowText(3, 26, 12), " 1-Apples % ");

  const std::string fifty = "%" + std::string(48, 't') + "!";  // the whole field
  Fresh();
  OneFile({"one"}, fifty);
  hb_->Keys("t");
  Enter();
  Quit();
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(m_->win[1].rawTitle, fifty);
  EXPECT_FALSE(m_->win[1].changed);
  EXPECT_EQ(TimesShown(" A.TAG has changed.  Save it now [Y]/N? "), 0);
}

TEST_F(MaintEditHome, DeletingAFileKeepsOnlyItsBackup) {
  struct Case {
    const char* what;
    bool change;
    std::vector<char> answers;
    bool deleted;
  } cases[] = {
      {"unchanged, Y", false, {'Y'}, true},
      {"unchanged, Enter is N", false, {'\r'}, false},
      {"changed, Y then Y", true, {'Y', 'Y'}, true},
      {"changed, N", true, {'N'}, false},
      {"changed, Y then N", true, {'Y', 'N'}, false},
  };
  for (auto& c : cases) {
    Fresh();
    WriteConfig();
    Numbered("A.TAG", "%Apples", "a", 3);
    Numbered("B.TAG", "%Berries", "b", 3);
    WriteRaw("A.BAG", "old backup");
    std::string oldA = ReadRaw("A.TAG");
    hb_->Keys("a2b");  // A in window 1, B in window 2
    hb_->Key(key::kTab);
    if (c.change) hb_->Keys(" ");
    if (c.change) hb_->Key(key::kDel), Answer('Y');
    hb_->Keys("l");
    for (char a : c.answers) Answer(a);
    EXPECT_EQ(RunMaint(), -1) << c.what;
    EXPECT_EQ(Has("A.TAG"), !c.deleted) << c.what;
    EXPECT_EQ(ReadRaw("A.BAG"), c.deleted ? oldA : "old backup") << c.what;
    EXPECT_EQ(m_->win[1].loaded, !c.deleted) << c.what;
    EXPECT_EQ(m_->active, c.deleted ? 2 : 1) << c.what;
  }
  EXPECT_EQ(TimesShown(" A.TAG has changed - confirm deletion request (Y/[N]) "), 1);
  EXPECT_EQ(TimesShown("Confirm  deletion of A.TAG  Y/[N] "), 1);
}

TEST_F(MaintEditHome, DeletingTheOnlyFileOpensThePickerAndEscEnds) {
  WriteConfig();
  Numbered("A.TAG", "%Apples", "a", 3);
  Numbered("B.TAG", "%Berries", "b", 3);
  hb_->Keys("al");
  Answer('Y');
  hb_->Wait(40);
  Esc();
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_FALSE(Has("A.TAG"));
  EXPECT_TRUE(Has("A.BAG"));
  EXPECT_TRUE(hb_->Saw("Select new Tag File (TagFile #1)", 3));
}

// The deletion questions are in the message colour, the save question in
// the prompt colour.
TEST_F(MaintEditHome, QuestionsBeforeDeletingAreInTheMessageColour) {
  OneFile({"one"});
  hb_->Keys("l");
  EXPECT_EQ(RunMaint(), -1);  // waiting on the question
  const Screen* s = hb_->LastShown([](const Screen& sc) {
    return TextAt(sc, 8, 1, 80).find("Confirm  deletion of A.TAG  Y/[N] ") != std::string::npos;
  });
  ASSERT_NE(s, nullptr);
  size_t at = TextAt(*s, 8, 1, 80).find("Confirm");
  EXPECT_EQ(int(s->Get(8, int(at) + 1).attr), m_->Colour(kMessageColor));
}

// When the old file cannot become the backup, the file on disk stays whole
// and the window stays changed (a full disk: maint_test.cpp).
TEST_F(MaintEditHome, SavingOrDeletingOnARefusingDiskLosesNothing) {
  OneFile({"one", "two"});
  std::string oldA = ReadRaw("A.TAG");
  fs::create_directory(Path("A.BAG"));  // the backup cannot be made
  hb_->Keys("ix");
  Enter();
  hb_->Keys("v");
  hb_->Wait(40);
  Enter();  // past the failure
  hb_->Keys("l");
  Answer('Y');
  Answer('Y');
  hb_->Wait(40);
  Enter();
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(ReadRaw("A.TAG"), oldA);
  EXPECT_TRUE(m_->win[1].changed);
  EXPECT_TRUE(m_->win[1].loaded);
  EXPECT_EQ(TimesShown(" Cannot save A.TAG: Is a directory - A.TAG is unchanged "), 1);
  EXPECT_EQ(TimesShown(" Cannot back up A.TAG: Is a directory - not deleted "), 1);
  EXPECT_EQ(Entries(), (std::set<std::string>{"A.BAG", "A.TAG", "QL30.CFG"}));  // no scratch file left
}

}  // namespace
}  // namespace ql3::testing
