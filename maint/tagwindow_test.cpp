/*
 * Tests for the tagline-list operations, each built on a window made by Win and read back by
 * Texts. Win turns a list of texts into a loaded window, with a leading '*' marking the tagline.
 * Texts turns a window back into that form and also checks that markCount agrees with the mark
 * fields, so every test checks the mark count too. The tests cover slot layout, marking, copy,
 * delete, move, scrolling, both sorts and duplicate marking, and the exact messages.
 */
#include "tagwindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql3 {
namespace {

// A window from texts; a leading '*' marks the tagline.
TagWindow Win(const std::vector<std::string>& texts) {
  TagWindow w;
  w.loaded = true;
  for (const auto& t : texts) {
    bool mark = !t.empty() && t[0] == '*';
    w.Append(mark ? t.substr(1) : t);
    if (mark) {
      // SetMark changes only the field, so the mark count is kept here, as every caller must.
      w.SetMark(w.count, true);
      ++w.markCount;
    }
  }
  return w;
}

std::vector<std::string> Texts(const TagWindow& w) {
  std::vector<std::string> out;
  int marks = 0;
  for (int i = 1; i <= w.count; ++i) {
    out.push_back((w.Marked(i) ? "*" : "") + w.Text(i));
    marks += w.Marked(i);
  }
  // A stale markCount fails here, in whichever test left it out of step.
  EXPECT_EQ(marks, w.markCount);
  return out;
}

using V = std::vector<std::string>;

TEST(TagWindow, RecordsHoldFiftyCharactersAndTheMarkGlyph) {
  // 60 characters are cut to 50, and each slot takes 52 bytes, so two slots make 104. Slot 2
  // starts at byte 52 with the mark glyph, then the blank of the mark field, then the text.
  TagWindow w = Win({std::string(60, 'x'), "*short"});
  EXPECT_EQ(w.records.size(), 104u);
  EXPECT_EQ(w.Text(1), std::string(50, 'x'));
  EXPECT_EQ(w.records.substr(52, 7), "\xFE short");
}

TEST(Marking, StepsFlipsKeepsAndStopsAtTheEnds) {
  TagWindow w = Win({"a", "b", "c"});
  // Current item 3 is the last of three. A step of +1 flips its mark on and cannot move, a step of
  // 0 with keep leaves it marked, and a step of -1 flips it off and moves to 2.
  ListView v{3, 1, 19};
  MarkStep(w, v, +1, false);  // on the last: marks it, stays
  EXPECT_EQ(v.current, 3);
  MarkStep(w, v, 0, true);  // Shift keeps a mark
  EXPECT_EQ(Texts(w), (V{"a", "b", "*c"}));
  MarkStep(w, v, -1, false);
  EXPECT_EQ(Texts(w), (V{"a", "b", "c"}));
  EXPECT_EQ(v.current, 2);
}

TEST(Marking, AllNoneInvertAndNextMark) {
  TagWindow w = Win({"a", "*b", "c"});
  // The only mark is on the current item, so there is no other to find. From item 3 the search
  // wraps round to item 2.
  EXPECT_EQ(NextMark(w, 2), 0);  // the current one is never the result
  EXPECT_EQ(NextMark(w, 3), 2);  // wraps
  InvertMarks(w);
  EXPECT_EQ(Texts(w), (V{"*a", "b", "*c"}));
  MarkAll(w);
  EXPECT_EQ(w.markCount, 3);
  UnmarkAll(w);
  EXPECT_EQ(w.markCount, 0);
}

TEST(Copy, AppendsToAnUnpositionedWindowAndInsertsAtAPositionedOne) {
  // Three of src are marked. dst has not been positioned, so they go after its six items, at slot
  // 7, and keep their marks there.
  TagWindow src = Win({"*x", "y", "*z", "*w"});
  TagWindow dst = Win({"1", "2", "3", "4", "5", "6"});
  TagWindow pos = dst;
  EXPECT_EQ(CopyMarked(src, dst), 3);
  EXPECT_EQ(Texts(dst), (V{"1", "2", "3", "4", "5", "6", "*x", "*z", "*w"}));
  EXPECT_EQ(dst.savedCurrent, 7);
  EXPECT_TRUE(dst.changed);
  EXPECT_FALSE(src.changed);

  // Once the window is positioned, the block goes in front of saved item 5, and savedCurrent stays
  // at that slot.
  pos.positioned = true;
  pos.savedCurrent = 5;
  EXPECT_EQ(CopyMarked(src, pos), 3);
  EXPECT_EQ(Texts(pos), (V{"1", "2", "3", "4", "*x", "*z", "*w", "5", "6"}));
  EXPECT_EQ(pos.savedCurrent, 5);
}

// 1208 + 3 exceeds 1210, so the copy is refused and nothing changes. 1208 + 2 fills the list
// exactly. The counts in the messages start with a blank.
TEST(Copy, StopsAt1210Slots) {
  TagWindow dst;
  for (int i = 0; i < 1208; ++i) dst.Append("t");
  TagWindow three = Win({"*a", "*b", "*c"});
  EXPECT_EQ(CopyMarked(three, dst), -1);
  EXPECT_EQ(dst.count, 1208);
  TagWindow two = Win({"*a", "*b", "c"});
  EXPECT_EQ(CopyMarked(two, dst), 2);
  EXPECT_EQ(dst.count, kSlotCount);
  EXPECT_EQ(CopiedText(2, false), " 2 taglines copied");
  EXPECT_EQ(CopiedText(1, true), " 1 tagline moved");
}

// In case 3 the highlight is on marked "y". The first unmarked item at or above it is item 3,
// "same". After the delete the first "same" is item 1, so the highlight goes there.
TEST(Delete, AnchorRules) {
  struct Case {
    V before;
    int current;
    V after;
    int newCurrent;
  } cases[] = {
      // the nearest unmarked at or above the highlight
      {{"a", "b", "*c", "d"}, 3, {"a", "b", "d"}, 2},
      // none above: the first unmarked below
      {{"*a", "*b", "c", "d"}, 1, {"c", "d"}, 1},
      // the anchor's text also occurs higher up: the earlier one
      {{"same", "x", "same", "*y"}, 4, {"same", "x", "same"}, 1},
      // everything marked: the placeholder
      {{"*a", "*b"}, 2, {kStardom}, 1},
  };
  for (const auto& c : cases) {
    TagWindow w = Win(c.before);
    ListView v{c.current, 1, 19};
    DeleteMarked(w, v);
    EXPECT_EQ(Texts(w), c.after);
    EXPECT_EQ(v.current, c.newCurrent);
    EXPECT_TRUE(w.changed);
  }
  EXPECT_EQ(ConfirmDeleteText(3), " Confirm deletion of 3 taglines Y/[N]? ");
  EXPECT_EQ(ConfirmDeleteText(1), " Confirm deletion of 1 tagline Y/[N]? ");
}

// The highlight is on "E". Taking B and D out leaves A C E, and they go back in front of E at slot
// 3, which becomes current. They stay marked.
TEST(MoveHere, TakesMarkedTaglinesInFrontOfTheCurrentOne) {
  TagWindow w = Win({"A", "*B", "C", "*D", "E"});
  ListView v{5, 1, 19};
  ASSERT_TRUE(MoveMarkedHere(w, v));
  EXPECT_EQ(Texts(w), (V{"A", "C", "*B", "*D", "E"}));
  EXPECT_EQ(v.current, 3);
  EXPECT_TRUE(w.changed);

  TagWindow onMark = Win({"A", "*B"});
  ListView at{2, 1, 19};
  EXPECT_FALSE(MoveMarkedHere(onMark, at));
  EXPECT_FALSE(onMark.changed);
}

// With 19 visible rows: an item above the top becomes the top. An item below the view also becomes
// the top, but never past 100 - 19 + 1 = 82. An item already shown leaves the top as it is.
TEST(View, BringIntoView) {
  struct Case {
    int top, item, count, newTop;
  } cases[] = {
      {10, 1, 100, 1},   {1, 100, 100, 82}, {5, 10, 100, 5},
      {1, 50, 100, 50},  {1, 90, 100, 82},  {50, 20, 100, 20},
  };
  for (const auto& c : cases) {
    ListView v{c.item, c.top, 19};
    BringIntoView(v, c.item, c.count);
    EXPECT_EQ(v.top, c.newTop) << c.item;
  }
}

// Mixed case, leading punctuation, digits and bytes above 127 make the standard and smart sorts
// give different orders.
const V kSortInput{"apple", "*Banana", "[bracket", "Zebra", "...Zulu", "\x90" "clair", "\x84" "rger", "42"};

// Case is folded, so "apple" comes before "Banana". '[' sorts after 'Z', '.' sorts before digits,
// and bytes above 127 come last. The highlight follows "Zebra" from 4 to 5.
TEST(Sort, StandardOrdersByTextWithLettersFolded) {
  TagWindow w = Win(kSortInput);
  ListView v{4, 1, 19};  // on "Zebra"
  StandardSort(w, v);
  EXPECT_EQ(Texts(w), (V{"...Zulu", "42", "apple", "*Banana", "Zebra", "[bracket", "\x84" "rger",
                         "\x90" "clair"}));
  EXPECT_EQ(v.current, 5);
  EXPECT_TRUE(w.changed);
}

// The smart key drops what comes before the first letter, so "...Zulu" sorts as ZULU after ZEBRA,
// and "42" has nothing left and comes first. The highlight follows item 7 to its new slot 6.
TEST(Sort, SmartFoldsAccentsAndSkipsWhatPrecedesTheFirstLetter) {
  TagWindow w = Win(kSortInput);
  ListView v{7, 1, 19};
  SmartSort(w, v);
  EXPECT_EQ(Texts(w), (V{"42", "apple", "*Banana", "[bracket", "\x90" "clair", "\x84" "rger", "Zebra",
                         "...Zulu"}));
  EXPECT_EQ(v.current, 6);
  // The first text comes back unchanged and padded to 50. In the second, the leading blanks and
  // digits are dropped and the rest becomes "AB".
  EXPECT_EQ(SmartKey("\x83\x84\x99!"), std::string(50, ' ').replace(0, 4, "\x83\x84\x99!"));
  EXPECT_EQ(SmartKey("  12 \x8F" "b"), std::string(50, ' ').replace(0, 2, "AB"));
}

// The sort gives a a b b. The highlight was on the second "a" and goes to the first one.
TEST(Sort, HighlightGoesToTheFirstOfEqualTexts) {
  TagWindow w = Win({"b", "a", "b", "a"});
  ListView v{4, 1, 19};
  StandardSort(w, v);
  EXPECT_EQ(v.current, 1);
}

// "one   " matches "one" once trailing blanks are dropped, and "Three" does not match "three". The
// already-marked "two" is still counted, so the result is 3 and so is markCount.
TEST(Duplicates, ExactTextAfterTrailingBlanksAndCaseCounts) {
  TagWindow w = Win({"one", "*two", "Three", "four", "five"});
  TagWindow other = Win({"one   ", "two", "three", "four", "six"});
  EXPECT_EQ(MarkDuplicates(w, other), 3);
  EXPECT_EQ(Texts(w), (V{"*one", "*two", "Three", "*four", "five"}));
  EXPECT_EQ(w.markCount, 3);
  EXPECT_EQ(Texts(other), (V{"one", "two", "three", "four", "six"}));
  EXPECT_EQ(DuplicatesText(0), "No duplicate taglines found ");
  EXPECT_EQ(DuplicatesText(1), " 1 duplicate tagline found ");
  EXPECT_EQ(DuplicatesText(3), " 3 duplicate taglines found ");
}

// Both windows show "6 \xB1", but the bytes kept for it differ ("6 €" and "6 ₹"), so it is no
// duplicate. "5" and "plain" match.
TEST(Duplicates, TaglinesWithStandInsAreTheSameOnlyWithTheSameBytes) {
  const TextForm utf8{TextEncoding::kUtf8, false};
  TagWindow w = Win({"5 \xB1", "6 \xB1", "plain"});
  w.kept.NoteRecord("5 \xB1", "5 €", true, utf8);
  w.kept.NoteRecord("6 \xB1", "6 €", true, utf8);
  TagWindow other = Win({"5 \xB1", "6 \xB1", "plain"});
  other.kept.NoteRecord("5 \xB1", "5 €", true, utf8);
  other.kept.NoteRecord("6 \xB1", "6 ₹", true, utf8);
  EXPECT_EQ(MarkDuplicates(w, other), 2);
  EXPECT_EQ(Texts(w), (V{"*5 \xB1", "6 \xB1", "*plain"}));
}

}  // namespace
}  // namespace ql3
