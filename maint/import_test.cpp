/*
 * Checks the import helpers against fixed cases. Each case in the saying table feeds bytes to
 * CollectSayings and compares the kept lines and all three counters, with the case's description
 * printed on failure. The naming and summary test covers digit-for-letter trimming of names, the
 * empty-name fallback, and how the left-out counts are joined in the summary. The export test
 * checks that titles and blank lines are skipped, and covers conversion to UTF-8 and files without
 * a title.
 */
#include "import.h"

#include <gtest/gtest.h>

namespace ql3 {
namespace {

TEST(Import, SayingsOfALineFileAndOfAFortuneFile) {
  // Each row gives input bytes, the expected sayings in order, and the expected tooLong,
  // severalLines and duplicates counts.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    int tooLong, several, duplicates;
  } cases[] = {
      {"a saying a line, trimmed, blank lines skipped",
       "  one  \r\n\r\n\ttwo\r\none\r\n",
       {"one", "two"},
       0,
       0,
       1},
      {"51 characters are too many, 50 are not",
       std::string(51, 'x') + "\n" + std::string(50, 'y'),
       {std::string(50, 'y')},
       1,
       0,
       0},
      {"characters, not bytes, are counted",
       std::string(49, 'e') + "€\n",
       {std::string(49, 'e') + "€"},
       0,
       0,
       0},
      {"fortune entries",
       "one\n%\n\n  two  \n\n%\nthree\n  -- someone\n%\n%\n",
       {"one", "two"},
       0,
       1,
       0},
      {"the last entry needs no %", "%\nfirst\n%\nlast", {"first", "last"}, 0, 0, 0},
      {"a byte-order mark and a Ctrl-Z at the end", "\xEF\xBB\xBFone\r\n\x1A", {"one"}, 0, 0, 0},
      {"code page 437 bytes stay as they are", "Caf\x82\r\n", {"Caf\x82"}, 0, 0, 0},
  };
  // The description is streamed into each check, so a failure names its row.
  for (const auto& c : cases) {
    const Sayings s = CollectSayings(c.bytes);
    EXPECT_EQ(s.lines, c.lines) << c.what;
    EXPECT_EQ(s.tooLong, c.tooLong) << c.what;
    EXPECT_EQ(s.severalLines, c.several) << c.what;
    EXPECT_EQ(s.duplicates, c.duplicates) << c.what;
  }
}

TEST(Import, NamesAndTheSummary) {
  // "FORTUNES" loses one letter for the single digit, which keeps each name to 8 characters before
  // ".TAG".
  EXPECT_EQ(ImportNames("fortunes", 3),
            (std::vector<std::string>{"FORTUNES.TAG", "FORTUNE2.TAG", "FORTUNE3.TAG"}));
  EXPECT_EQ(ImportNames("zen", 2), (std::vector<std::string>{"ZEN.TAG", "ZEN2.TAG"}));
  EXPECT_EQ(ImportNames("my.odd name", 1), (std::vector<std::string>{"MY_ODD_N.TAG"}));
  EXPECT_EQ(ImportNames("", 1), (std::vector<std::string>{"IMPORT.TAG"}));
  // With two digits the stem shrinks to 6 characters, but "X" is short enough to stay whole.
  EXPECT_EQ(ImportNames("x", 12).back(), "X12.TAG");

  Sayings s;
  s.lines.assign(412, "x");
  s.tooLong = 37;
  EXPECT_EQ(ImportSummary(s, 1),
            "412 taglines in 1 file, 37 entries longer than 50 characters left out");
  // With no left-out count the summary ends without "left out".
  s.lines.assign(1, "x");
  s.tooLong = 0;
  EXPECT_EQ(ImportSummary(s, 1), "1 tagline in 1 file");
  s.severalLines = 1;
  s.duplicates = 2;
  EXPECT_EQ(ImportSummary(s, 1),
            "1 tagline in 1 file, 1 entry of several lines and 2 duplicates left out");
}

TEST(Import, ExportGivesTheTaglinesAsAFortuneFile) {
  // The title is no saying, and neither is a blank line.
  EXPECT_EQ(FortuneText("%Title\r\nCaf\x82  \r\n\r\ntwo\r\n", false), "Caf\x82\n%\ntwo\n%\n");
  // With UTF-8 asked for, the code page 437 byte is converted on the way out.
  EXPECT_EQ(FortuneText("%Title\r\nCaf\x82\r\n", true), "Café\n%\n");
  // A UTF-8 file keeps its bytes and loses its byte-order mark.
  EXPECT_EQ(FortuneText("\xEF\xBB\xBF%T\nPrice: 5 €\n", true), "Price: 5 €\n%\n");
  // An untitled file's first line is a tagline.
  EXPECT_EQ(FortuneText("first\nsecond\n", true), "first\n%\nsecond\n%\n");
}

}  // namespace
}  // namespace ql3
