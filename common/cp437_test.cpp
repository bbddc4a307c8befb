/*
 * Checks both directions of the code page 437 mapping. Sample codes must give their expected UTF-8
 * glyphs, each code 1-255 must have a distinct glyph that maps back, typed characters and aliases
 * must resolve (unknown ones to -1), and AppendUtf8 must encode any code point.
 */
#include "cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace ql3 {
namespace {

TEST(Cp437, GlyphsOfControlCodesAndTheHighHalf) {
  struct Case {
    int code;
    const char* utf8;
  } cases[] = {
      {0, " "},      {1, "☺"},   {3, "♥"},   {13, "♪"},  {16, "►"},  {18, "↕"},
      {22, "▬"},     {27, "←"},  {31, "▼"},  {'A', "A"}, {127, "⌂"}, {128, "Ç"},
      {130, "é"},    {158, "₧"}, {176, "░"}, {178, "▓"}, {186, "║"}, {196, "─"},
      {206, "╬"},    {219, "█"}, {225, "ß"}, {227, "π"}, {249, "∙"}, {250, "·"},
      {254, "■"},    {255, "\u00A0"},
  };
  for (const auto& c : cases) {
    std::string s;
    AppendCp437Utf8(s, uint8_t(c.code));
    EXPECT_EQ(s, c.utf8) << "code " << c.code;
    EXPECT_EQ(Cp437Utf8Length(uint8_t(c.code)), int(s.size()));
  }
}

TEST(Cp437, EveryCodeHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> seen;
  // Starts at 1: code 0 shares the blank with 32, and that glyph maps back to 32.
  for (int code = 1; code < 256; ++code) {
    char32_t cp = Cp437ToUnicode(uint8_t(code));
    EXPECT_TRUE(seen.insert(cp).second) << "glyph of " << code << " used twice";
    // Code 32 maps back through UnicodeToCp437's ASCII shortcut; codes above 126 map back through
    // the sorted table.
    EXPECT_EQ(UnicodeToCp437(cp), code);
  }
}

TEST(Cp437, TypedCharacters) {
  EXPECT_EQ(UnicodeToCp437(U' '), 32);  // not the blank glyph of code 0
  EXPECT_EQ(UnicodeToCp437(U'é'), 130);
  EXPECT_EQ(UnicodeToCp437(U'β'), 225);  // typed beta is the sharp s
  EXPECT_EQ(UnicodeToCp437(U'μ'), 230);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(U'中'), -1);
  EXPECT_EQ(UnicodeToCp437(0x1F600), -1);
}

TEST(Cp437, Utf8OfAnyCodePoint) {
  std::string s;
  AppendUtf8(s, 0x1F600);
  AppendUtf8(s, 0x7F);
  EXPECT_EQ(s, "\xF0\x9F\x98\x80\x7F");
}

}  // namespace
}  // namespace ql3
