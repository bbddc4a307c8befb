// The selector's editing commands and the tag-file list: edit, insert and
// delete with their refusals and save rules, and switching tag files.
#include <sys/stat.h>

#include <functional>

#include "selector_fixture.h"
#include "strutil.h"

namespace ql3::testing {
namespace {

class Editing : public SelectorHome {
 protected:
  void Keys(const std::vector<int>& keys) {
    for (int k : keys) hb_->Key(k);
  }
  std::string Tag(int row) { return TrimRight(RowText(row, 28, 50)); }
  std::string FileOf(const std::vector<std::string>& taglines,
                     const std::string& title = "%Test taglines") {
    std::string out = title + "\r\n";
    for (const auto& t : taglines) out += t + "\r\n";
    return out;
  }
  std::vector<std::string> Numbered(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("Tagline " + std::to_string(i));
    return v;
  }
  int Colour(int item) { return cfg_.Colors[1][item]; }
};

TEST_F(Editing, SavePromptFollowsEditAndInsertRules) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool prompt;
  } cases[] = {
      {"edit, Enter unchanged", {'e', key::kEnter}, true},
      {"edit, Esc after typing", {'e', 'x', key::kEsc}, false},
      {"insert, Enter without typing", {'i', key::kEnter}, false},
      {"insert, Esc after typing", {'i', 'a', 'b', 'c', key::kEsc}, false},
      {"insert, Enter after typing", {'i', 'x', key::kEnter}, true},
      {"Insert key, Enter after typing", {key::kIns, 'x', key::kEnter}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandardHome(5);
    std::string before = ReadRaw("QL.TAG");
    Keys(c.keys);
    hb_->Key('q');
    if (c.prompt) Answer('n');
    // A missing prompt leaves its answer unread; an unexpected one runs
    // the script out.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(hb_->Pending(), 0u);
    EXPECT_EQ(ReadRaw("QL.TAG"), before);
  }
}

TEST_F(Editing, InsertAtTheFirstTagline) {
  StandardHome(5);
  hb_->Key('i');
  hb_->Keys("new one");
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), "new one");
  EXPECT_EQ(con_->ReadAttr(4, 28), Colour(kBarColor));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Tag(4 + i), "Tagline " + std::to_string(i));
  EXPECT_EQ(con_->ReadAttr(10, 40), Colour(kTagFrameColor));  // six rows now

  hb_->Key('i');
  hb_->Keys("new one");
  hb_->Key(key::kEnter);
  hb_->Key('q');
  Answer('y');
  EXPECT_EQ(Run(), 0);
  std::vector<std::string> want = Numbered(5);
  want.insert(want.begin(), "new one");
  EXPECT_EQ(ReadRaw("QL.TAG"), FileOf(want));
  EXPECT_EQ(ReadRaw("QL.BAG"), FileOf(Numbered(5)));
}

TEST_F(Editing, InsertWithoutTypingKeepsABlankRow) {
  StandardHome(5);
  hb_->Key(key::kDown);
  hb_->Key('i');
  EXPECT_EQ(Run(), -1);  // while the row is edited the list shows all six
  EXPECT_EQ(Tag(5), "");
  EXPECT_EQ(Tag(9), "Tagline 5");

  hb_->Key(key::kDown);
  hb_->Key('i');
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), "Tagline 1");
  EXPECT_EQ(Tag(5), "");
  EXPECT_EQ(con_->ReadAttr(5, 28), Colour(kBarColor));
  EXPECT_EQ(Tag(6), "Tagline 2");
  EXPECT_EQ(Tag(9), "Tagline 5");
}

TEST_F(Editing, EditInPlaceWithWordMotion) {
  StandardHome(5);
  hb_->Key(key::kDown);
  hb_->Key('e');
  EXPECT_EQ(Run(), -1);
  // The row is being edited in the edit colour, cursor on its first cell,
  // pointer at its end.
  EXPECT_EQ(con_->ReadAttr(5, 28), Colour(kEditColor));
  EXPECT_EQ(con_->ReadAttr(5, 77), Colour(kEditColor));
  EXPECT_EQ(hb_->LastFrame().cursorRow, 5);
  EXPECT_EQ(hb_->LastFrame().cursorCol, 28);
  EXPECT_EQ(hb_->LastFrame().pointerRow, 5);
  EXPECT_EQ(hb_->LastFrame().pointerCol, 77);

  hb_->Key(key::kDown);
  hb_->Key('e');
  hb_->Key(key::kCtrlRight);  // past "2": word starts are letters
  hb_->Keys(" Two");
  hb_->Key(key::kEnter);
  hb_->Key(key::kDown);
  hb_->Key('e');
  hb_->Keys("Changed");
  hb_->Key(key::kEnter);
  hb_->Key('q');
  Answer('y');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL.TAG"),
            FileOf({"Tagline 1", "Tagline 2 Two", "Changed 3", "Tagline 4", "Tagline 5"}));
}

TEST_F(Editing, RefusalsSayWhyAndChangeNothing) {
  constexpr int kLetItRun = 0;  // no key for a while: a message runs its time
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::vector<int> keys;
    std::string message;
    int ticks;
  } cases[] = {
      {"edit under Last Tag", [] {}, {'l', 'e'},
       " Cannot Edit or Insert when 'Last Tag' displayed ", 36},
      {"insert under Last Tag", [] {}, {'l', 'i'},
       " Cannot Edit or Insert when 'Last Tag' displayed ", 36},
      {"delete under Last Tag", [] {}, {'l', 'd'}, " Cannot delete 'Last Tag' ", 36},
      {"edit a read-only file", [this] { chmod(Path("QL.TAG").c_str(), 0444); }, {'e'},
       " Truncated or R/O file: cannot edit or insert tags ", 36},
      {"delete in a read-only file", [this] { chmod(Path("QL.TAG").c_str(), 0444); }, {'d'},
       " Truncated or R/O file: cannot delete tag ", 36},
      {"insert in a search window", [] {}, {'s', 'T', 'a', 'g', key::kEnter, 'i', kLetItRun, key::kEsc},
       " Can't edit or add tag in search window ", 36},
      {"edit in a search window", [] {}, {'s', 'T', 'a', 'g', key::kEnter, 'e', kLetItRun, key::kEsc},
       " Can't edit or add tag in search window ", 36},
      {"delete the only tagline", [this] { WriteTags("QL.TAG", {"%Lonely", "just me"}); }, {'d'},
       " Yo! You can't take away my _only_ tag line! ", 36},
  };
  cfg_.LastTagline = "What I sent last time";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandardHome(5);
    c.setUp();
    std::string before = ReadRaw("QL.TAG");
    hb_->Forget();
    for (int k : c.keys) k == kLetItRun ? hb_->Wait(40) : hb_->Key(k);
    hb_->Wait(40);
    hb_->Key(key::kEsc);
    EXPECT_EQ(Run(), 0);  // no save prompt
    EXPECT_EQ(hb_->Pending(), 0u);
    EXPECT_EQ(TicksShown(c.message), c.ticks);
    EXPECT_EQ(ReadRaw("QL.TAG"), before);
    chmod(Path("QL.TAG").c_str(), 0644);
  }
}

TEST_F(Editing, DeleteInASearchWindowDoesNothing) {
  StandardHome(5);
  hb_->Key('s');
  hb_->Keys("Tag");
  hb_->Key(key::kEnter);
  hb_->Key('d');
  hb_->Key(key::kDel);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TimesShown("Confirm tagline deletion"), 0);
  EXPECT_EQ(Tag(8), "Tagline 5");
}

TEST_F(Editing, InsertIsRefusedWhenTheTableIsFull) {
  setenv("QL3_FREEMEM", "24000", 1);  // room for 160 taglines, files up to 150
  StandardHome(150);
  std::string before = ReadRaw("QL.TAG");
  for (int i = 0; i < 10; ++i) Keys({'i', key::kEnter});
  hb_->Key('i');
  hb_->Wait(30);  // the refusal runs its time
  hb_->Key('i');
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TimesShown(" Insufficient memory to insert new tag "), 2);
  EXPECT_EQ(TicksShown(" Insufficient memory to insert new tag "), 27);
  // Ten blank rows were inserted at the top; the eleventh was not.
  for (int r = 4; r <= 13; ++r) EXPECT_EQ(Tag(r), "") << r;
  EXPECT_EQ(Tag(14), "Tagline 1");
}

TEST_F(Editing, InsertRefusedInSearchWindowDoesNotCarryOver) {
  StandardHome(5);
  hb_->Key('s');
  hb_->Keys("Tagline 3");
  hb_->Key(key::kEnter);
  hb_->Key('i');  // refused
  hb_->Key(key::kEsc);
  hb_->Key('e');  // edits Tagline 1: no blank is inserted
  hb_->Key('X');
  hb_->Key(key::kEnter);
  hb_->Key('q');
  Answer('y');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL.TAG"),
            FileOf({"Xagline 1", "Tagline 2", "Tagline 3", "Tagline 4", "Tagline 5"}));
}

TEST_F(Editing, DeleteAsksFirst) {
  StandardHome(5);
  hb_->Key('d');
  EXPECT_EQ(Run(), -1);
  std::string row = RowText(8);
  EXPECT_NE(row.find("Confirm tagline deletion Y/[N]?"), std::string::npos) << row;
  EXPECT_EQ(con_->ReadAttr(8, int(row.find("Confirm")) + 1), Colour(kPromptColor));

  hb_->Key('d');
  Answer(key::kEnter);  // the default answer is No
  hb_->Key(key::kDown);
  hb_->Key('d');
  Answer('y');
  hb_->Key('q');
  Answer('y');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL.TAG"), FileOf({"Tagline 1", "Tagline 3", "Tagline 4", "Tagline 5"}));
}

TEST_F(Editing, DeletingTheLastTaglineMovesTheHighlight) {
  StandardHome(5);
  hb_->Key(key::kCtrlEnd);
  hb_->Key('d');
  Answer('y');
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(7), "Tagline 4");
  EXPECT_EQ(con_->ReadAttr(7, 28), Colour(kBarColor));
  EXPECT_EQ(con_->ReadAttr(8, 40), Colour(kTagFrameColor));  // four rows now

  // A full window stays full.
  StandardHome(30);
  hb_->Key(key::kCtrlEnd);
  hb_->Key('d');
  Answer('y');
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(23), "Tagline 29");
  EXPECT_EQ(con_->ReadAttr(23, 28), Colour(kBarColor));
  EXPECT_EQ(Tag(4), "Tagline 10");
}

// ---- the tag-file list ----

class FileList : public Editing {
 protected:
  // FUN.TAG titled, OLD.TAG untitled, EMPTY.TAG of 0 bytes; OLD.TAG in use.
  void ThreeFiles() {
    cfg_.LastTagFile = "OLD.TAG";
    WriteConfig();
    WriteTags("FUN.TAG", {"%Fun stuff", "fun 1", "fun 2"});
    WriteTags("OLD.TAG", {"old first", "old 2", "old 3"});
    WriteRaw("EMPTY.TAG", "");
  }
  int Hot(int attr) { return (attr & 0xF0) | ((attr & 0x0F) == 15 ? 14 : 15); }
};

TEST_F(FileList, ListsNonEmptyFilesByHotLetter) {
  ThreeFiles();
  hb_->Key('t');
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(3, 28, 20), " Select new TagFile ");
  EXPECT_EQ(Tag(4), "Untitled tagfile #1(OLD.TAG)");
  EXPECT_EQ(Tag(5), "Fun stuff");
  EXPECT_EQ(con_->ReadAttr(6, 40), Colour(kTagFrameColor));  // two entries
  // The hot letters: "1" on the highlighted row, "F" on the other.
  EXPECT_EQ(con_->ReadAttr(4, 46), Hot(Colour(kBarColor)));
  EXPECT_EQ(con_->ReadAttr(4, 45), Colour(kBarColor));
  EXPECT_EQ(con_->ReadAttr(5, 28), Hot(Colour(kTagColor)));
  EXPECT_EQ(con_->ReadAttr(5, 29), Colour(kTagColor));
  // The menu is cleared while the list is up.
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(RowText(r, 1, 26), std::string(26, ' ')) << r;
  EXPECT_EQ(con_->ReadAttr(3, 10), Colour(kWindowColor));
}

TEST_F(FileList, EnterOpensTheHighlightedFile) {
  ThreeFiles();
  hb_->Key('t');
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(3, 28, 11), " Fun stuff ");
  EXPECT_EQ(Tag(4), "fun 1");
  EXPECT_EQ(Tag(5), "fun 2");
  EXPECT_EQ(RowText(3, 6, 16), "  new Tagfile   ");

  hb_->Key('t');
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosLastTagFile - 1, 12), PadTo("FUN.TAG", 12));
}

TEST_F(FileList, HotLetterOpensAFileAtOnce) {
  ThreeFiles();
  hb_->Key('t');
  hb_->Key('f');
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(3, 28, 11), " Fun stuff ");
  EXPECT_EQ(Tag(4), "fun 1");
}

TEST_F(FileList, LeavingPutsTheTaglinesAndTheViewBack) {
  StandardHome(30);
  WriteTags("FUN.TAG", {"%Fun stuff", "fun 1"});
  for (int i = 0; i < 25; ++i) hb_->Key(key::kDown);  // current 26, top 7
  hb_->Key('t');
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(3, 28, 15), " Test taglines ");
  for (int r = 4; r <= 23; ++r) EXPECT_EQ(Tag(r), "Tagline " + std::to_string(r + 3));
  EXPECT_EQ(con_->ReadAttr(23, 28), Colour(kBarColor));
  EXPECT_EQ(RowText(3, 6, 16), "  new Tagfile   ");

  // The records the titles covered are back: the first one is delivered.
  hb_->Key('t');
  hb_->Key(key::kEsc);
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw(ReplyFile()), PadTo("Tagline 1", 50) + "\r\n");
}

TEST_F(FileList, SaveIsOfferedFirstAndTheSearchWindowClosed) {
  StandardHome(30);
  WriteTags("FUN.TAG", {"%Fun stuff", "fun 1"});
  std::string original = ReadRaw("QL.TAG");
  hb_->Key('e');
  hb_->Key(key::kEnter);
  hb_->Key('s');
  hb_->Keys("tagline 2");
  hb_->Key(key::kEnter);
  hb_->Key('t');
  Answer('y');
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(3, 28, 20), " Select new TagFile ");
  EXPECT_EQ(ReadRaw("QL.TAG"), original);
  EXPECT_TRUE(Has("QL.BAG"));

  // Leaving the list brings the whole file back, not the search window.
  hb_->Key('e');
  hb_->Key(key::kEnter);
  hb_->Key('s');
  hb_->Keys("tagline 2");
  hb_->Key(key::kEnter);
  hb_->Key('t');
  Answer('n');
  hb_->Key(key::kEsc);
  hb_->Key(key::kCtrlEnd);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(3, 28, 15), " Test taglines ");
  EXPECT_EQ(Tag(23), "Tagline 30");
}

}  // namespace
}  // namespace ql3::testing
