/*
 * Checks the text transforms against fixed expectations and makes every random choice repeatable.
 * Seeded replays the package generator from a seed, Always returns one chosen value capped at the
 * draw's limit, and one test records the limit of each draw. Most tests loop over cases or seeds
 * and check what must hold for every result, such as lengths, where delimiters sit and the
 * characters kept within each word, rather than one exact output. PadRecord shows how a
 * transformed line looks once stored as a 50-character entry.
 */
#include "texttransforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "text_match.h"
#include "looktables.h"
#include "strutil.h"
#include "tagfile.h"

namespace ql3 {
namespace {

const std::string kDelims(DelimiterSet);

// A seeded copy of the package generator, so runs repeat.
RandomDraw Seeded(uint16_t seed) {
  auto r = std::make_shared<Random>();
  r->Seed(seed);
  return [r](int n) { return r->Next(n); };
}
RandomDraw Always(int v) {
  // min keeps the value within the draw's 0..n range: Always(5) asked for draw(0) returns 0.
  return [v](int n) { return std::min(v, n); };
}

// Splits at each single blank. A leading or doubled blank yields an empty word; a trailing blank
// does not, because the loop stops when p reaches the end.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  size_t p = 0;
  while (p < text.size()) {
    size_t q = text.find(' ', p);
    if (q == std::string::npos) q = text.size();
    words.push_back(text.substr(p, q - p));
    p = q + 1;
  }
  return words;
}

// Centring and right-aligning pad the trimmed text into 50 columns. "  ab  cd" trims to 6
// characters, so it gets 44/2 = 22 and 44 blanks; the empty line gets 25 and 50. Invert works on
// the untrimmed text, so leading blanks become trailing ones.
TEST(TextTransforms, AlignmentAndInversion) {
  struct Case {
    std::string in, center, right, left, invert;
  } cases[] = {
      {"abc", std::string(23, ' ') + "abc", std::string(47, ' ') + "abc", "abc", "cba"},
      {"  ab  cd", std::string(22, ' ') + "ab  cd", std::string(44, ' ') + "ab  cd", "ab  cd",
       "dc  ba  "},
      {"", std::string(25, ' '), std::string(50, ' '), "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CenterText(c.in), c.center) << c.in;
    EXPECT_EQ(RightText(c.in), c.right) << c.in;
    EXPECT_EQ(LeftText(c.in), c.left) << c.in;
    EXPECT_EQ(Invert(c.in), c.invert) << c.in;
  }
  // Inverting a centred line puts its blanks at the end, where the next
  // transform no longer sees them.
  std::string inverted = Invert(CenterText("abc"));
  EXPECT_EQ(inverted, "cba" + std::string(23, ' '));
  // PadRecord makes a 50-character entry and TrimRight strips the blanks that were moved to the
  // end, leaving only "cba".
  EXPECT_EQ(TrimRight(PadRecord(inverted)), "cba");
}

TEST(TextTransforms, CaseSpacesVowelsAndWide) {
  // Bytes above 127 pass through both case changes unchanged.
  EXPECT_EQ(LowerText("Hello \x8E WORLD 42"), "hello \x8E world 42");
  EXPECT_EQ(UpperText("Hello \x84 world 42"), "HELLO \x84 WORLD 42");
  EXPECT_EQ(NoSpace(" a b  c "), "abc");
  // Y counts as a vowel in either case here; punctuation and the blank stay.
  EXPECT_EQ(NoVowels("Yay, You!"), ", !");
  EXPECT_EQ(WideText("abc"), "a b c ");
  // A 30-character tagline is 60 wide: the stored entry keeps 25 of them.
  std::string thirty = "abcdefghijklmnopqrstuvwxyz1234";
  std::string stored = PadRecord(WideText(thirty));
  EXPECT_EQ(stored.size(), 50u);
  // Letter i of the alphabet sits at offset 2i, so w (22) lands at 44 and z (25) at 50, just past
  // the 50 kept characters.
  EXPECT_EQ(stored.substr(44), "w x y ");
  EXPECT_EQ(stored.find('z'), std::string::npos);
  // Always(9) makes every draw 9, which is above 4, so every letter is upper-cased; Always(4)
  // lower-cases them all; '!' is unaffected either way.
  EXPECT_EQ(AnyCase("aBc!", Always(9)), "ABC!");
  EXPECT_EQ(AnyCase("aBc!", Always(4)), "abc!");
}

TEST(TextTransforms, GetWordInItsThreeModes) {
  struct Case {
    std::string text;
    int mode;
    std::vector<std::string> words;
    std::vector<int> starts;
  } cases[] = {
      {"don't stop", 0, {"don", "t", "stop"}, {1, 5, 7}},
      {"don't stop", 1, {"don't", "stop"}, {1, 7}},
      {"a-b c.d, e", -1, {"a-b", "c", "d", "e"}, {1, 5, 7, 10}},
      {"  (hi)", 0, {"hi"}, {4}},
  };
  // In mode 0 the apostrophe splits "don't" into "don" at 1 and "t" at 5, and mode 1 keeps it
  // whole. Mode -1 separates only on " .,;:", so the hyphen stays inside "a-b". Starts are
  // 1-based.
  for (const auto& c : cases) {
    std::vector<std::string> words;
    std::vector<int> starts;
    int position = 1, start = 0, length = 0;
    bool last = false;
    // The guard ends the loop after 20 words even if the last flag never comes.
    for (int guard = 0; guard < 20; ++guard) {
      std::string w = GetWord(c.text, position, start, length, last, c.mode, kDelims);
      if (w.empty()) break;
      EXPECT_EQ(int(w.size()), length);
      words.push_back(w);
      starts.push_back(start);
      position = start + length;
      if (last) break;
    }
    EXPECT_EQ(words, c.words) << c.text << " mode " << c.mode;
    EXPECT_EQ(starts, c.starts) << c.text << " mode " << c.mode;
  }
  // The last flag: no separator after the word, or the separator ends the text.
  int position = 1, start = 0, length = 0;
  bool last = false;
  EXPECT_EQ(GetWord("ab!", position, start, length, last, 0, kDelims), "ab");
  EXPECT_TRUE(last);
  position = 1;
  EXPECT_EQ(GetWord("ab! ", position, start, length, last, 0, kDelims), "ab");
  EXPECT_FALSE(last);
  position = 3;
  EXPECT_EQ(GetWord("ab! ", position, start, length, last, 0, kDelims), "");
  EXPECT_TRUE(last);
  // The failed search leaves position one past the end of the 4-character text.
  EXPECT_EQ(position, 5);
}

TEST(TextTransforms, JumbleKeepsEveryCharacterInsideItsWord) {
  const std::string text = "don't jumble my words, please";
  for (uint16_t seed = 1; seed <= 20; ++seed) {
    std::string out = Jumble(text, Seeded(seed));
    ASSERT_EQ(out.size(), text.size());
    // Separators (the apostrophe too) stay where they were.
    for (size_t i = 0; i < text.size(); ++i) {
      if (IsDelimiter(text[i]) || text[i] == '\'') {
        EXPECT_EQ(out[i], text[i]);
      }
    }
    // Each [from, to) pair is one word in 0-based offsets. Sorting both sides checks that the
    // word's characters were only rearranged.
    for (auto [from, to] : {std::pair{0, 3}, {4, 5}, {6, 12}, {13, 15}, {16, 21}, {23, 29}}) {
      std::string a = text.substr(size_t(from), size_t(to - from));
      std::string b = out.substr(size_t(from), size_t(to - from));
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(a, b) << out;
    }
  }
}

TEST(TextTransforms, ShuffleKeepsTheTailAndLosesInnerDelimiters) {
  std::set<std::string> seen;
  for (uint16_t seed = 1; seed <= 30; ++seed) {
    // For every seed the final '!' must stay, the result must start with a capital, the comma must
    // be gone, and the same three words must appear in some order.
    std::string out = Shuffle("Hello, big world!", Seeded(seed));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '!');
    EXPECT_TRUE(out[0] >= 'A' && out[0] <= 'Z') << out;
    EXPECT_EQ(out.find(','), std::string::npos);
    // The '!' is cut off and the case folded before splitting, because the shuffled first word is
    // capitalised.
    std::vector<std::string> words = Split(LowerCase(out.substr(0, out.size() - 1)));
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"big", "hello", "world"})) << out;
    seen.insert(out);
  }
  EXPECT_GT(seen.size(), 2u);  // the order really changes
  // A delimiter at the front is kept as the head.
  std::string quoted = Shuffle("\"Go now\"", Seeded(3));
  EXPECT_EQ(quoted.front(), '"');
  EXPECT_EQ(quoted.back(), '"');
}

TEST(TextTransforms, PotluckAndItsVariants) {
  struct Case {
    std::string in, out;
  } cases[] = {{"Hello World", "Dlrow Olleh"}, {"ab-CD", "dc-BA"}, {"x", "x"}};
  // Each letter takes the case of the slot it lands in: "Hello World" reversed gives "dlroWolleH",
  // which the original case pattern turns into "Dlrow Olleh".
  for (const auto& c : cases) {
    std::string t = c.in;
    EXPECT_TRUE(Potluck(t));
    EXPECT_EQ(t, c.out);
  }
  std::string none = "123 \x82!";
  // No character here counts as a letter, so the text is left as it was.
  EXPECT_FALSE(Potluck(none));
  EXPECT_EQ(none, "123 \x82!");

  EXPECT_EQ(WordGame("Hello world."), "Elloha Orldwa.");
  // Single-letter words stay; "am" becomes "Maa" and "cat" becomes "Atca".
  EXPECT_EQ(WordGame("I am a cat"), "I Maa a Atca");

  std::string dotted = DotBlanks("a b c d", Seeded(7));
  // Three blanks become three char(250) bytes, so the length stays 7 and the letters keep their
  // order.
  EXPECT_EQ(dotted.size(), 7u);
  EXPECT_EQ(std::count(dotted.begin(), dotted.end(), char(250)), 3);
  EXPECT_EQ(dotted.find(' '), std::string::npos);
  std::string letters = dotted;
  letters.erase(std::remove(letters.begin(), letters.end(), char(250)), letters.end());
  EXPECT_EQ(letters, "abcd");
}

TEST(TextTransforms, SymbolCurseOverwritesOneLongWord) {
  std::string shortWords = "Hi all, you are odd";
  // Every word has 3 or fewer characters, so none qualifies and the text is unchanged.
  EXPECT_FALSE(SymbolCurse(shortWords, Seeded(1)));
  EXPECT_EQ(shortWords, "Hi all, you are odd");

  const std::string text = "Hi there, brave folks";
  for (uint16_t seed = 1; seed <= 10; ++seed) {
    std::string t = text;
    ASSERT_TRUE(SymbolCurse(t, Seeded(seed)));
    ASSERT_EQ(t.size(), text.size());
    EXPECT_EQ(t.substr(0, 3), "Hi ");
    int changed = 0;
    // These are the three 5-character words at offsets 3, 10 and 16. Exactly one of them is
    // replaced, by a run taken from SymbolString; "Hi" is too short to be chosen.
    for (auto [from, len] : {std::pair{3, 5}, {10, 5}, {16, 5}}) {
      std::string w = t.substr(size_t(from), size_t(len));
      if (w == text.substr(size_t(from), size_t(len))) continue;
      ++changed;
      EXPECT_NE(SymbolString.find(w), std::string::npos) << w;
    }
    EXPECT_EQ(changed, 1) << t;
  }
}

// A choice among one still takes a number from the generator, so the
// numbers that follow are the same as the package's.
TEST(TextTransforms, EveryRandomChoiceDrawsEvenAmongOne) {
  std::vector<int> asked;
  RandomDraw record = [&asked](int n) {
    asked.push_back(n);
    return 0;
  };
  std::string one = "Hi there";
  ASSERT_TRUE(SymbolCurse(one, record));
  // Only "there" qualifies, so choosing among one word asks draw(0). Its 5 characters then leave
  // 61 starts, asked as draw(60).
  EXPECT_EQ(asked, (std::vector<int>{0, 60}));  // the word, then where in the string
  asked.clear();
  EXPECT_EQ(Shuffle("Hello", record), "Hello");
  EXPECT_EQ(asked, (std::vector<int>{0}));
  asked.clear();
  // One blank and a 1-character remainder: OneTo(1) asks draw(0), and the dot goes before "a".
  EXPECT_EQ(DotBlanks(" a", record), "\xFA" "a");
  EXPECT_EQ(asked, (std::vector<int>{0}));
  asked.clear();
  BoxLetters("k", record);  // a single alternative is taken without a draw
  EXPECT_TRUE(asked.empty());
}

TEST(TextTransforms, LookAlikeTables) {
  // Row counts. The box table has 28 rows: row 0, which BoxLetters never reads, then character 1,
  // then A..Z. The symbol run has 65 characters.
  EXPECT_EQ(GreekTable().size(), 27u);
  EXPECT_EQ(AccentTable().size(), 22u);
  EXPECT_EQ(BoxTable().size(), 28u);
  EXPECT_EQ(SymbolString.size(), 65u);
  // First alternative each time.
  EXPECT_EQ(GreekLetters("Tea cup!", Always(0)), "\xC2\xEE\xE0 c\xE6\xF4!");
  EXPECT_EQ(GreekLetters("tu", Always(1)), "\xE5u");
  EXPECT_EQ(AccentLetters("Fancy? Yes!", Always(0)), "\x9F\x83\xA4\x87\x98\xA8 \x98\x82s\xAD");
  // Box letters: a whole alternative, possibly several characters.
  EXPECT_EQ(BoxLetters("Hi 1", Always(0)), "\xC3\xB4\xAD 1");
  // Always(1) takes the second alternative, which is two characters long, so the result grows.
  EXPECT_EQ(BoxLetters("w", Always(1)), "\x1F\x1F");
  EXPECT_EQ(BoxLetters("K", Always(5)), "\xDE<");  // one alternative only
  std::set<std::string> smileys;
  // Character 1 uses row 1. Forty seeds reach each of its five alternatives and nothing else.
  for (uint16_t seed = 1; seed <= 40; ++seed) smileys.insert(BoxLetters("\x01", Seeded(seed)));
  EXPECT_EQ(smileys, (std::set<std::string>{";)", ":)", ":]", ";]", "|)"}));
}

TEST(TextTransforms, BracketPartners) {
  // Partners go both ways: '(' gives ')' and '>' gives '<'. A character without a partner maps to
  // itself, and HasBracketPartner is false for it.
  EXPECT_EQ(BracketPartner('('), ')');
  EXPECT_EQ(BracketPartner('>'), '<');
  EXPECT_EQ(BracketPartner('\xAE'), '\xAF');
  EXPECT_EQ(BracketPartner('\xD9'), '\xC0');
  EXPECT_EQ(BracketPartner('*'), '*');
  EXPECT_FALSE(HasBracketPartner('*'));
}

TEST(TextTransforms, ZingerReplacesThePlaceholder) {
  std::string t = "Hi @Z@, and @z@ too";
  // An upper-case "@Z@" triggers the replacement of both placeholders. With only "@z@" nothing
  // changes and the result is false.
  EXPECT_TRUE(ApplyZinger(t, "Bob"));
  EXPECT_EQ(t, "Hi Bob, and Bob too");
  std::string lower = "Hi @z@";
  EXPECT_FALSE(ApplyZinger(lower, "Bob"));
  EXPECT_EQ(lower, "Hi @z@");
}

}  // namespace
}  // namespace ql3
