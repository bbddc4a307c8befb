// The gallery source compiler: the bytes it lays out and the mistakes it
// names.
#include "gallerysource.h"

#include <gtest/gtest.h>

namespace ql3 {
namespace {

// One line per item key, all with the same colour text, so a source built on it names every item
// the compiler needs.
std::string Items(const std::string& colour) {
  std::string s;
  for (const char* item : kGalleryItemKeys) s += std::string(item) + " " + colour + "\n";
  return s;
}

// All six style lines; leaving them out is reported by its first key, FrameStyle.
const char kStyles[] =
    "FrameStyle 2\nThumbChar 4\nTrackChar 176\nUpArrowChar 30\nDownArrowChar 31\nPointerChar 0\n";

// The offsets follow the layout checked here: 31 title bytes padded with blanks, 15 item bytes
// from 31, 16 EGA bytes from 46, three bytes per DAC colour from 62, the six styles from 110 to
// 115.
TEST(GallerySource, LaysOutTitleBlockAndStyles) {
  std::string error;
  auto bytes =
      CompileGallery("title Night  # a comment\n" + Items("yellow on 1") +
                         "ega 0 1 2 3 4 5 20 7 56 57 58 59 60 61 62 63\ndac 15 1 2 3\n" + kStyles,
                     &error);
  ASSERT_TRUE(bytes) << error;
  ASSERT_EQ(bytes->size(), kGalleryFileBytes);
  // The text after # and the blanks before it are dropped from the title.
  EXPECT_EQ(bytes->substr(0, 31), "Night" + std::string(26, ' '));
  // The background goes in the high nibble, so "yellow on 1" gives 0x1E.
  EXPECT_EQ(uint8_t((*bytes)[31]), 0x1E);         // first item
  EXPECT_EQ(uint8_t((*bytes)[31 + 15 + 6]), 20);  // EGA entry 6
  // Colour 15 starts at 62 + 15 * 3 = 107, red first.
  EXPECT_EQ(uint8_t((*bytes)[31 + 31 + 45]), 1);  // DAC 15 red
  EXPECT_EQ(uint8_t((*bytes)[31 + 31 + 3]), 0);   // DAC 1: factory 0,0,42
  EXPECT_EQ(uint8_t((*bytes)[31 + 31 + 5]), 42);
  EXPECT_EQ(uint8_t((*bytes)[110]), 2);
  EXPECT_EQ(uint8_t((*bytes)[113]), 30);
}

// Each case breaks one rule of a source that otherwise compiles, and the error must contain the
// phrase given.
TEST(GallerySource, NamesTheMistake) {
  const std::string ok = "title T\n" + Items("white on blue") + kStyles;
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {Items("white on blue") + kStyles, "no title"},
      {"title T\n" + Items("white on blue"), "no FrameStyle"},
      {ok + "WindowColor white blue\n", "write a colour"},
      {ok + "WindowColor white on 16\n", "write a colour"},
      {ok + "FrameStyle 11\n", "a style is a number"},
      {ok + "ega 1 2 3\n", "ega takes 16"},
      {ok + "dac 3 64 0 0\n", "a dac level"},
      {ok + "colour 1\n", "unknown key colour"},
      {"title " + std::string(31, 'x') + "\n", "at most 30"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(CompileGallery(c.text, &error)) << c.why;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ql3
