// The selector's tag search: the prompt, the prefixes and whole-word rule,
// the search window and its exact undo.
#include "selector_fixture.h"
#include "strutil.h"

namespace ql3::testing {
namespace {

const std::vector<std::string> kCats = {"%Cats",       "Concatenate these", "the cat sat",
                                        "Cat food",    "tomcat, cat",       "dog",
                                        "cat's cradle", "big-cat"};

class Search : public SelectorHome {
 protected:
  void CatsHome(int wholeWord = 0) {
    cfg_.ProgramParams[kWholeWordSearch] = int16_t(wholeWord);
    WriteConfig();
    WriteTags("QL.TAG", kCats);
  }
  void Search_(const std::string& text) {
    hb_->Key('s');
    hb_->Keys(text);
    hb_->Key(key::kEnter);
  }
  std::string Title(size_t len) { return RowText(3, 28, int(len) + 2); }
  std::string Tag(int row) { return TrimRight(RowText(row, 28, 50)); }
  void CtrlF() {
    ShiftState ctrl;
    ctrl.ctrl = true;
    hb_->Key(6, ctrl);
  }
};

TEST_F(Search, PrefixesAndWholeWordsChooseTheMatches) {
  struct Case {
    int wholeWord;
    std::string text;
    std::vector<std::string> found;
  } cases[] = {
      {0, "cat",
       {"Concatenate these", "the cat sat", "Cat food", "tomcat, cat", "cat's cradle", "big-cat"}},
      // Whole words: only the first occurrence counts, so "tomcat, cat" fails.
      {0, "^cat", {"the cat sat", "Cat food", "big-cat"}},
      {1, "cat", {"the cat sat", "Cat food", "big-cat"}},
      {1, "^cat",
       {"Concatenate these", "the cat sat", "Cat food", "tomcat, cat", "cat's cradle", "big-cat"}},
      {0, "`Cat", {"Cat food"}},
      {0, "`cat", {"Concatenate these", "the cat sat", "tomcat, cat", "cat's cradle", "big-cat"}},
      {1, "~cat", {"Concatenate these", "the cat sat", "tomcat, cat", "cat's cradle", "big-cat"}},
      {0, "~cat", {"the cat sat", "big-cat"}},
      {0, "t s", {"the cat sat"}},
      {0, "xyz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " whole-word " + std::to_string(c.wholeWord));
    CatsHome(c.wholeWord);
    hb_->Forget();
    Search_(c.text);
    EXPECT_EQ(Run(), -1);
    int n = int(c.found.size());
    if (n == 0) {
      EXPECT_EQ(TicksShown(" No matching tagline found "), 30);
      EXPECT_EQ(Title(4), " Cats ");
      for (size_t i = 1; i < kCats.size(); ++i) EXPECT_EQ(Tag(3 + int(i)), kCats[i]);
      continue;
    }
    std::string title = (n == 1 ? "Match: " : "Matches: ") + c.text;
    EXPECT_EQ(Title(title.size()), " " + title + " ");
    std::string found = " " + NumberToText(n) + (n == 1 ? " match" : " matches") + " found ";
    EXPECT_EQ(TicksShown(found), 27) << found;
    for (int i = 0; i < n; ++i) EXPECT_EQ(Tag(4 + i), c.found[size_t(i)]);
    EXPECT_EQ(con_->ReadAttr(4, 28), cfg_.Colors[1][kBarColor]);
    // The window ends after the matches: its frame is on the next row.
    EXPECT_EQ(con_->ReadAttr(4 + n, 40), cfg_.Colors[1][kTagFrameColor]);
  }
}

TEST_F(Search, OneAndFiveMatchesAreCountedInMessageAndTitle) {
  StandardHome(30);
  Search_("Tagline 1");  // 1 and 10 to 19
  hb_->Wait(30);         // each count runs its time
  hb_->Key(key::kEsc);
  Search_("7");  // 7, 17 and 27
  hb_->Wait(30);
  hb_->Key(key::kEsc);
  Search_("1");  // 1, 10 to 19, 21: more than one digit counts once per tagline
  hb_->Wait(30);
  hb_->Key(key::kEsc);
  Search_("Tagline 30");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TicksShown("  11 matches found "), 27);
  EXPECT_EQ(TicksShown("  3 matches found "), 27);
  EXPECT_EQ(TicksShown("  12 matches found "), 27);
  EXPECT_EQ(TicksShown("  1 match found "), 27);
  EXPECT_EQ(Title(17), " Match: Tagline 30 ");
  EXPECT_EQ(Tag(4), "Tagline 30");

  WriteTags("QL.TAG", {"%Five", "a1", "b", "a2", "a3", "c", "a4", "a5"});
  hb_->Forget();
  Search_("A");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TicksShown("  5 matches found "), 27);
  EXPECT_EQ(Title(10), " Matches: A ");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Tag(4 + i), "a" + std::to_string(i + 1));
}

TEST_F(Search, PromptOnTheBottomRow) {
  CatsHome();
  hb_->Key('s');
  hb_->Keys("cat");
  EXPECT_EQ(Run(), -1);
  int prompt = cfg_.Colors[1][kPromptColor];
  EXPECT_EQ(RowText(25, 1, 8), std::string(8, ' '));
  EXPECT_EQ(RowText(25, 9, 15), "Search for: cat");
  for (int c : {1, 9, 21, 70, 80}) EXPECT_EQ(con_->ReadAttr(25, c), prompt) << c;
  EXPECT_EQ(hb_->LastFrame().pointerRow, 25);
  EXPECT_EQ(hb_->LastFrame().pointerCol, 46);

  // After the search the row is blank again in the window colour.
  Search_("cat");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  EXPECT_EQ(con_->ReadAttr(25, 21), cfg_.Colors[1][kWindowColor]);
}

TEST_F(Search, ClosingRestoresOrderCurrentAndTop) {
  StandardHome(30);
  for (int i = 0; i < 25; ++i) hb_->Key(key::kDown);  // current 26, top 7
  Search_("tagline 2");
  hb_->Key(key::kDown);
  hb_->Key(key::kDown);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Title(13), " Test taglines ");
  for (int r = 4; r <= 23; ++r) EXPECT_EQ(Tag(r), "Tagline " + std::to_string(r + 3));
  EXPECT_EQ(con_->ReadAttr(23, 28), cfg_.Colors[1][kBarColor]);
  EXPECT_EQ(con_->ReadAttr(22, 28), cfg_.Colors[1][kTagColor]);

  // The whole table is back in file order: a save writes the file as it was.
  std::string original = ReadRaw("QL.TAG");
  hb_->Key('e');
  hb_->Key(key::kEnter);  // marks the file changed without changing it
  Search_("tagline 2");
  hb_->Key('q');  // closes the window
  hb_->Key('q');
  Answer('y');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL.TAG"), original);
}

TEST_F(Search, DeliveringFromTheWindowSavesInFileOrder) {
  StandardHome(30);
  std::string original = ReadRaw("QL.TAG");
  hb_->Key('e');
  hb_->Key(key::kEnter);
  Search_("tagline 2");
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);  // hands over Tagline 20, then offers the save
  Answer('y');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL.TAG"), original);
  EXPECT_EQ(ReadRaw(ReplyFile()), PadTo("Tagline 20", 50) + "\r\n");
}

TEST_F(Search, SearchTextIsKeptOrReplaced) {
  CatsHome();
  // Plain S: the first key replaces the previous text ("dogcat" would not match).
  Search_("tomcat");
  Search_("dog");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Title(10), " Match: dog ");

  // Ctrl+F, then S: the previous text stays for editing.
  Search_("cat");
  CtrlF();
  hb_->Key('s');
  hb_->Key(key::kEnd);
  hb_->Keys("'s");
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Title(12), " Match: cat's ");
  EXPECT_EQ(Tag(4), "cat's cradle");
}

TEST_F(Search, BlankAndCancelledTextsKeepThePreviousOne) {
  CatsHome();
  Search_("tomcat");
  hb_->Key(key::kEsc);
  Search_(" ");  // blank: as Esc
  hb_->Key('s');
  hb_->Keys("xyz");
  hb_->Key(key::kEsc);  // cancelled
  CtrlF();
  hb_->Key('s');
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Title(13), " Match: tomcat ");
  EXPECT_EQ(TimesShown(" No matching tagline found "), 0);
}

TEST_F(Search, LastTagIsPutBackBeforeSearching) {
  cfg_.LastTagline = "zebra";
  CatsHome();
  hb_->Key('l');
  Search_("zebra");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TicksShown(" No matching tagline found "), 30);
  EXPECT_EQ(Tag(4), "Concatenate these");
}

}  // namespace
}  // namespace ql3::testing
