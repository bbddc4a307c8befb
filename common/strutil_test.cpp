/*
 * Checks the text helpers against small worked cases: ASCII-only case folding, 1-based positions
 * with 0 or -1 for nothing, wildcard and backward searches, the generator's formula, record
 * sorting, DOS path rules and path shortening. Expected values are computed by hand from the
 * functions' rules.
 */
#include "strutil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ql3 {
namespace {

TEST(StrUtil, CaseFoldingTouchesOnlyAsciiLetters) {
  // 0x84 (a umlaut) and 0x8E (A umlaut) stay as they are.
  EXPECT_EQ(UpperCase("abz\x84{}`@"), "ABZ\x84{}`@");
  EXPECT_EQ(LowerCase("ABZ\x8E[]@"), "abz\x8E[]@");
}

TEST(StrUtil, TrimPadAndNumbers) {
  EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(TrimRight("a\t"), "a\t");  // only blanks are trimmed
  EXPECT_EQ(PadTo("abc", 5), "abc  ");
  EXPECT_EQ(PadTo("abcdef", 3), "abc");
  // Zero counts as non-negative and gets the leading blank.
  EXPECT_EQ(NumberToText(3), " 3");
  EXPECT_EQ(NumberToText(0), " 0");
  EXPECT_EQ(NumberToText(-12), "-12");
}

TEST(StrUtil, CharAtAndSetCharAtRejectOutOfRange) {
  std::string s = "a\xE9";
  EXPECT_EQ(CharAt(s, 0), -1);
  EXPECT_EQ(CharAt(s, 1), 'a');
  EXPECT_EQ(CharAt(s, 2), 0xE9);  // unsigned code
  EXPECT_EQ(CharAt(s, 3), -1);
  // Failed writes at 0 and past the end leave the string untouched.
  EXPECT_FALSE(SetCharAt(s, 0, 'x'));
  EXPECT_FALSE(SetCharAt(s, 3, 'x'));
  EXPECT_EQ(s, "a\xE9");
  EXPECT_TRUE(SetCharAt(s, 2, 0xB0));
  EXPECT_EQ(s, "a\xB0");
}

TEST(StrUtil, FindIsCaseSensitive) {
  EXPECT_EQ(Find("the cat sat", "cat"), 5);
  EXPECT_EQ(Find("the cat sat", "Cat"), 0);
  // An empty pattern is found at 1 of a non-empty text, but not in an empty one.
  EXPECT_EQ(Find("abc", ""), 1);
  EXPECT_EQ(Find("", ""), 0);
  EXPECT_EQ(Find("ab", "abc"), 0);
}

TEST(StrUtil, FindFoldedWithWildcard) {
  EXPECT_EQ(FindFolded(1, "BAD", "b?d"), 1);
  EXPECT_EQ(FindFolded(1, "bed", "b?d"), 1);
  EXPECT_EQ(FindFolded(1, "a bid and a BUD", "B?D"), 3);
  // Starting at 4 skips "bid" at 3, so "BUD" at 13 is found.
  EXPECT_EQ(FindFolded(4, "a bid and a BUD", "B?D"), 13);
  // From 14 only "UD" remains, too short for three characters.
  EXPECT_EQ(FindFolded(14, "a bid and a BUD", "B?D"), 0);
  EXPECT_EQ(FindFolded(0, "xy", "X"), 1);  // start below 1 counts as 1
  // '?' needs exactly one character, so "bd" is too short.
  EXPECT_EQ(FindFolded(1, "bd", "b?d"), 0);
  // Folding is ASCII only: an accented letter does not match its base.
  EXPECT_EQ(FindFolded(1, "caf\x82", "CAFE"), 0);
}

TEST(StrUtil, FindFoldedBackFindsTheLastMatchStartingAtOrBeforeStart) {
  const std::string text = "bad bed bid";
  // Both -1 and a start past the end search from the end; 9 is the last start where three
  // characters fit.
  EXPECT_EQ(FindFoldedBack(-1, text, "B?D"), 9);
  EXPECT_EQ(FindFoldedBack(100, text, "B?D"), 9);
  EXPECT_EQ(FindFoldedBack(9, text, "B?D"), 9);
  // From 8, "bid" at 9 is out of reach and "bed" at 5 is found.
  EXPECT_EQ(FindFoldedBack(8, text, "B?D"), 5);
  EXPECT_EQ(FindFoldedBack(1, text, "B?D"), 1);
  // Start 0 searches nothing.
  EXPECT_EQ(FindFoldedBack(0, text, "B?D"), 0);
  EXPECT_EQ(FindFoldedBack(-1, text, "xyz"), 0);
}

TEST(StrUtil, CountFoldedCountsNonOverlappingMatches) {
  EXPECT_EQ(CountFolded("aaaa", "AA"), 2);
  // After the match at 1 the search resumes at 3, where one character is left.
  EXPECT_EQ(CountFolded("aaa", "aa"), 1);
  EXPECT_EQ(CountFolded("Bad bed BID", "b?d"), 3);
  EXPECT_EQ(CountFolded("abc", "x"), 0);
  EXPECT_EQ(CountFolded("abc", ""), 0);
}

TEST(StrUtil, FindAnyForwardsBackwardsAndFolded) {
  const std::string text = "one, two; Three";
  // In "one, two; Three" the comma is at 4, the semicolon at 9 and the capital T at 11.
  EXPECT_EQ(FindAny(1, text, ",;"), 4);
  EXPECT_EQ(FindAny(5, text, ",;"), 9);
  EXPECT_EQ(FindAny(10, text, ",;"), 0);
  EXPECT_EQ(FindAny(1, text, "t"), 6);  // exact: the capital T is skipped
  EXPECT_EQ(FindAnyBack(-1, text, ",;"), 9);
  EXPECT_EQ(FindAnyBack(8, text, ",;"), 4);
  // Nothing lies at or before 3.
  EXPECT_EQ(FindAnyBack(3, text, ",;"), 0);
  EXPECT_EQ(FindAnyBack(-1, text, "t"), 6);
  // Folded, the 't' from 7 finds the capital at 11.
  EXPECT_EQ(FindAnyFolded(7, text, "t"), 11);
  EXPECT_EQ(FindAnyFolded(1, text, "XYZ"), 0);
}

TEST(StrUtil, ReverseInPlace) {
  std::string s = "abc\x01";
  Reverse(s);
  EXPECT_EQ(s, "\x01" "cba");
}

TEST(StrUtil, TranslateUsesPairsAndUpperCasesTheRest) {
  std::vector<std::pair<uint8_t, uint8_t>> rot;
  for (int i = 0; i < 26; ++i) {
    rot.emplace_back(uint8_t('a' + i), uint8_t('a' + (i + 13) % 26));
    rot.emplace_back(uint8_t('A' + i), uint8_t('A' + (i + 13) % 26));
  }
  EXPECT_EQ(Translate("Hello, World!", rot), "Uryyb, Jbeyq!");
  // Letters missing from the table come out upper-cased; others unchanged.
  EXPECT_EQ(Translate("ab\x84 1", {{'a', 'z'}}), "zB\x84 1");
  // The first pair for a character wins.
  EXPECT_EQ(Translate("a", {{'a', 'x'}, {'a', 'y'}}), "x");
}

TEST(StrUtil, FieldParserSkipsLeadingBlanksAndMovesPastTheDelimiter) {
  FieldParser parser(',');
  const std::string text = "  one,\t two ,,three";
  EXPECT_EQ(parser.Next(text), "one");
  // "  one," ends at 0-based 5, so the position is one past the comma.
  EXPECT_EQ(parser.Position(), 6u);
  // The tab and blank before "two" are skipped, but its trailing blank stays.
  EXPECT_EQ(parser.Next(text), "two ");
  // ",," yields an empty field.
  EXPECT_EQ(parser.Next(text), "");
  EXPECT_EQ(parser.Next(text), "three");
  // At the end every further call returns "".
  EXPECT_EQ(parser.Next(text), "");
  parser.Reset();
  EXPECT_EQ(parser.Next(text), "one");
}

TEST(StrUtil, RandomStartsFromTheFixedStates) {
  Random r;
  EXPECT_EQ(r.State(1), 7397);
  EXPECT_EQ(r.State(2), 29447);
  EXPECT_EQ(r.State(3), 802);
  // One step of each state with its multiplier and modulus; Next(1209) reduces the sum modulo
  // 1210.
  uint32_t sum = (7397u * 179 % 32771 + 29447u * 183 % 32779 + 802u * 182 % 32783) % 65536;
  EXPECT_EQ(r.Next(1209), static_cast<int>(sum % 1210));
}

TEST(StrUtil, RandomFollowsTheFormulaAfterSeeding) {
  Random r;
  r.Seed(1);
  // Seed(1) makes state 1 equal 1, and one step gives 179.
  uint32_t sum = (179u + 29447u * 183 % 32779 + 802u * 182 % 32783) % 65536;
  EXPECT_EQ(r.Next(9), static_cast<int>(sum % 10));
  EXPECT_EQ(r.State(1), 179);

  for (int i = 0; i < 50; ++i) {
    r.Seed(0);
    // Seed(0) keeps state 1 at 0, and Next(0) has range 1, so it is always 0.
    EXPECT_EQ(r.Next(0), 0);
  }
  r.Seed(200);
  for (int i = 0; i < 1000; ++i) {
    // Next(6) must stay within 0..6.
    int v = r.Next(6);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 6);
  }
}

TEST(StrUtil, RandomSeedResetsTheOtherStates) {
  Random a, b;
  a.Next(5);
  a.Next(5);
  // Seeding drops the effect of the two earlier draws, so both generators agree from here.
  a.Seed(77);
  b.Seed(77);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Next(100), b.Next(100));
}

TEST(StrUtil, SortRecordsByFoldedUnsignedKey) {
  // 4-byte records: 1 tag byte, then a 3-byte key at position 2.
  char recs[] = "1bob" "2Abe" "3\x80zz" "4ABC" "5abd";
  SortRecords(recs, 5, 4, 2, 3);
  // The keys fold to BOB, ABE, \x80ZZ, ABC and ABD, giving ABC < ABD < ABE < BOB < \x80ZZ. Only
  // the 20 record bytes are compared, not the literal's final NUL.
  EXPECT_EQ(std::string(recs, 20), std::string("4ABC" "5abd" "2Abe" "1bob" "3\x80zz"));
  EXPECT_LT(CompareKeys("abc", "ABD", 3), 0);
  EXPECT_EQ(CompareKeys("abc", "ABC", 3), 0);
  EXPECT_GT(CompareKeys("\xE1", "z", 1), 0);  // bytes compare unsigned
  EXPECT_GT(CompareKeys("_", "a", 1), 0);     // a folds to A, which sorts before _
}

TEST(StrUtil, ValidPathName) {
  struct Case {
    const char* path;
    bool valid;
  } cases[] = {
      {"QL.TAG", true},
      {"C:\\TAGS\\FUN.TAG", true},
      {"\\TAGS\\FUN", true},
      {"C:FUN.TAG", true},
      {"TAGS\\SUB.DIR\\X", true},
      {"", false},
      {"A:", false},
      {"C:\\TAGS\\", false},
      {"NAME.TAG.X", false},
      {"MY FILE", false},
      {"1:\\X", false},
      {"AB:X", false},
      {".TAG", false},
      {"C:\\.TAG", false},
      {"C:.TAG", false},
      {"A\\..\\B", false},
      {"A/B", false},
      {"A\"B", false},
      {"A\tB", false},
      {"WHAT?", false},
      {"A*", false},
      {"A|B", false},
      {"A;B", false},
      {"A=B", false},
      {"A[1]", false},
  };
  // The failing path is printed with the result.
  for (const auto& c : cases) EXPECT_EQ(ValidPathName(c.path), c.valid) << c.path;
  EXPECT_TRUE(ValidPathName(std::string(64, 'A')));
  EXPECT_FALSE(ValidPathName(std::string(65, 'A')));
}

TEST(StrUtil, ShortenPathToFit) {
  const std::string msg = " /home/someone/taglines/frames/FANCY.FRM  not found ";
  EXPECT_EQ(ShortenPathToFit(msg, 60), msg);  // it fits
  // Excess 12 plus 3 drops "/home/someone/t".
  EXPECT_EQ(ShortenPathToFit(msg, 40), " ...aglines/frames/FANCY.FRM  not found ");
  EXPECT_EQ(ShortenPathToFit(msg, 40).size(), 40u);
  // Excess 30 plus 3 leaves 6 characters of the 39-character path: "CY.FRM".
  EXPECT_EQ(ShortenPathToFit(msg, 22), " ...CY.FRM  not found ");  // the name's start goes too
  // Excess 42 plus 3 exceeds the path's 39 characters.
  EXPECT_EQ(ShortenPathToFit(msg, 10), msg);  // nothing sensible is left: as it was
  // No word holds '/', so nothing is shortened.
  EXPECT_EQ(ShortenPathToFit(" no path here at all ", 10), " no path here at all ");
}

}  // namespace
}  // namespace ql3
