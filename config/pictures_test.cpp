// The screen pictures and logos as compiled from data/: every hot zone of
// every screen sits where the editors look for it and shows a caption.
#include <gtest/gtest.h>

#include <string>

#include "picsource.h"
#include "zones.h"

namespace ql3 {
namespace {

// Reads a picture source from the data directory under the source tree. A failed read records a
// non-fatal failure carrying the parser's reason and returns a default-built Picture, so the
// checks that follow still run and report their own failures.
Picture Load(const std::string& rel) {
  std::string error;
  auto pic = ReadPictureSource(std::string(QL3_SOURCE_DIR) + "/data/" + rel, &error);
  EXPECT_TRUE(pic.has_value()) << error;
  return pic.value_or(Picture{});
}

// Reads `n` cells rightward from 1-based (row, col) and keeps each character byte as a char. For
// example, Text(p, 25, 13, 2) reads columns 13 and 14 of the bottom row.
std::string Text(const Picture& p, int row, int col, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char(PictureChar(p, row, col + i));
  return s;
}

// Codes 179 to 218 are the code page 437 box-drawing characters, both single and double lines.
bool IsLine(int ch) { return ch >= 179 && ch <= 218; }

// The zone's edge cells are box-drawing characters (its top edge may carry
// a title between its corners).
void ExpectFramed(const Picture& p, const Zone& z, const std::string& what) {
  // The top edge is not checked cell by cell; its two corners are still covered, because the left
  // and right loops below run from the top row down.
  for (int c = z.left; c <= z.right; ++c)
    EXPECT_TRUE(IsLine(PictureChar(p, z.bottom, c))) << what << " bottom, column " << c;
  for (int r = z.top; r <= z.bottom; ++r) {
    EXPECT_TRUE(IsLine(PictureChar(p, r, z.left))) << what << " left, row " << r;
    EXPECT_TRUE(IsLine(PictureChar(p, r, z.right))) << what << " right, row " << r;
  }
}

// The zone shows something other than blanks and frame lines.
void ExpectCaption(const Picture& p, const Zone& z, const std::string& what) {
  // A cell counts as blank when it holds a space, 0 or 255, or when it is a frame line. Any other
  // character counts as part of a caption.
  bool seen = false;
  for (int r = z.top; r <= z.bottom; ++r)
    for (int c = z.left; c <= z.right; ++c) {
      int ch = PictureChar(p, r, c);
      if (ch != ' ' && ch != 0 && ch != 255 && !IsLine(ch)) seen = true;
    }
  EXPECT_TRUE(seen) << what << " has no caption";
}

// Searches only the zone's top row, across its full width, so a word on a lower row of a tall zone
// is not found.
void ExpectContains(const Picture& p, const Zone& z, const std::string& word) {
  EXPECT_NE(Text(p, z.top, z.left, z.right - z.left + 1).find(word), std::string::npos)
      << "zone at column " << z.left << " lacks \"" << word << "\"";
}

// The switch box must show "On" at column left+12 on OnRow and "Off" on OffRow, with a label on
// the row just under the top edge, inside the frame.
void ExpectSwitchBox(const Picture& p, const Zone& box, const std::string& what) {
  ExpectFramed(p, box, what);
  EXPECT_EQ(Text(p, OnRow(box), box.left + 12, 2), "On") << what;
  EXPECT_EQ(Text(p, OffRow(box), box.left + 12, 3), "Off") << what;
  ExpectCaption(p, {box.top + 1, box.left + 1, box.top + 1, box.right - 1}, what + " label");
}

// A box's whole area is in the unfocused attribute, as the focus frame leaves it.
void ExpectDimArea(const Picture& p, const Zone& box, const std::string& what) {
  for (int c = box.left; c <= box.right; ++c)
    EXPECT_EQ(PictureAttr(p, box.top, c), 8) << what << " column " << c;
}

// ParamBoxes holds the twelve switch boxes first and the tag directory box last, at index 12. The
// four bottom-line zones are matched to the four key words in order.
TEST(Pictures, ParametersEditor) {
  Picture p = Load("screens/params.pic");
  const auto& boxes = ParamBoxes();
  for (int i = 0; i < 12; ++i) {
    ExpectSwitchBox(p, boxes[size_t(i)], "box " + std::to_string(i + 1));
    ExpectDimArea(p, boxes[size_t(i)], "box " + std::to_string(i + 1));
    // The switch's hot zone sits ten columns into its box, which is how ParamSwitches builds it
    // from the same grid.
    EXPECT_EQ(ParamSwitches()[size_t(i)].left, boxes[size_t(i)].left + 10);
  }
  ExpectFramed(p, boxes[12], "tag directory box");
  ExpectCaption(p, {23, 5, 23, 21}, "tag directory label");
  // The tag directory field is the one place on row 23 that uses attribute 0x17, from column 23 to
  // column 75.
  for (int c = 23; c <= 75; ++c) EXPECT_EQ(PictureAttr(p, 23, c), 0x17) << "field column " << c;
  const char* words[] = {"Tab", "Space", "Enter", "Esc"};
  for (size_t i = 0; i < 4; ++i) ExpectContains(p, ParamBottomLine()[i], words[i]);
}

// MouseBoxes holds the two switch boxes at 0-1, the four number boxes at 2-5, the pointer row box
// at 6 and the test track box at 7.
TEST(Pictures, MouseOptionsEditor) {
  Picture p = Load("screens/mouse.pic");
  const auto& boxes = MouseBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) ExpectFramed(p, boxes[i], "box " + std::to_string(i + 1));
  ExpectSwitchBox(p, boxes[0], "mouse in use");
  ExpectSwitchBox(p, boxes[1], "left-handed");
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(MouseSwitches()[i].left, boxes[i].left + 10);
  for (size_t i = 2; i < 6; ++i) {
    const Zone& b = boxes[i];
    std::string what = "number box " + std::to_string(i + 1);
    EXPECT_EQ(PictureChar(p, ButtonRow(b), IncreaseCol(b)), '+') << what;
    EXPECT_EQ(PictureChar(p, ButtonRow(b), DecreaseCol(b)), '-') << what;
    ExpectCaption(p, {b.top + 1, b.left + 1, b.top + 1, b.right - 1}, what);
    ExpectCaption(p, {NumberRow(b), b.left + 1, NumberRow(b), NumberCol(b) - 1}, what + " label");
  }
  // The pointer row: a character in every even column 22-76, blanks between;
  // column 20, the standard pointer, shows as an inverted cell.
  for (int c = 22; c <= 76; c += 2) {
    // Only even columns must show a pointer character; column 77 is the pointer box's right edge,
    // which is why the odd-column blank check stops before it.
    EXPECT_NE(PictureChar(p, 23, c), ' ') << "column " << c;
    if (c < 76) {
      EXPECT_EQ(PictureChar(p, 23, c + 1), ' ') << "column " << c + 1;
    }
  }
  // 0x70 swaps the usual foreground and background, which makes the standard pointer's cell look
  // inverted.
  EXPECT_EQ(PictureAttr(p, 23, 20), 0x70);
  ExpectCaption(p, {23, 5, 23, 18}, "pointer label");
  // This zone is the inside of the track box (10,23)-(21,77), the same rows and columns the test
  // track draws its lines in.
  ExpectCaption(p, {11, 24, 20, 76}, "test track");
  ExpectContains(p, MouseBottomLine()[0], "Enter");
  ExpectContains(p, MouseBottomLine()[1], "Esc");
}

TEST(Pictures, ColourEditor) {
  Picture p = Load("screens/colours.pic");
  for (size_t i = 0; i < ColourAreas().size(); ++i)
    ExpectFramed(p, ColourAreas()[i], "area " + std::to_string(i + 1));
  // Items 1 to 15 take rows 6 to 20, columns 8 to 26, inside the first area's frame (columns 7 to
  // 27).
  for (int item = 1; item <= 15; ++item)
    ExpectCaption(p, {5 + item, 8, 5 + item, 26}, "item " + std::to_string(item));
  // Colour k takes row 6+k. Its foreground swatch sits in area 2 (low nibble of the attribute) and
  // its background swatch in area 3 (high nibble). For example, colour 5 is on row 11 with
  // attributes 0x?5 in columns 32-33 and 0x5? in columns 39-40.
  for (int colour = 0; colour < 16; ++colour) {
    int row = 6 + colour;
    for (int c : {32, 33}) EXPECT_EQ(PictureAttr(p, row, c) & 15, colour) << "foreground " << colour;
    for (int c : {39, 40}) EXPECT_EQ(PictureAttr(p, row, c) >> 4, colour) << "background " << colour;
    EXPECT_NE(PictureChar(p, row, 32), ' ') << "foreground swatch " << colour;
  }
  ExpectCaption(p, {6, 46, 21, 73}, "preview");
  // The nine words pair up with the nine ColourBottomLine zones in order; "\x18" and "\x19" are
  // the code page 437 up and down arrows.
  const std::string words[] = {"+", "-", "QL", "\x18", "\x19", "Palette", "Gallery", "Enter", "Esc"};
  for (size_t i = 0; i < 9; ++i) ExpectContains(p, ColourBottomLine()[i], words[i]);
  EXPECT_EQ(Text(p, 25, 13, 2), "01");
}

TEST(Pictures, PaletteEditor) {
  Picture p = Load("screens/palette.pic");
  // Swatch e is checked cell by cell for background e. ASSERT ends the test at the first wrong
  // cell instead of flooding the report. For example, e = 5 covers rows 9-11 and columns 16-23.
  for (int e = 0; e < 16; ++e) {
    Zone s = PaletteSwatch(e);
    for (int r = s.top; r <= s.bottom; ++r)
      for (int c = s.left; c <= s.right; ++c)
        ASSERT_EQ(PictureAttr(p, r, c) >> 4, e) << "swatch " << e << " at " << r << "," << c;
  }
  const char* names[] = {"Red", "Green", "Blue", "Bright"};
  for (size_t i = 0; i < 4; ++i) {
    // The controls share edge columns, 15, 23 and 31. Characters 30 and 31 are the code page 437
    // up and down triangles at column left+7. The level "00" and "Init=" are expected only for
    // Red, Green and Blue, not for Bright.
    const Zone& z = PaletteControls()[i];
    ExpectFramed(p, z, names[i]);
    ExpectContains(p, {19, z.left, 19, z.right}, names[i]);
    EXPECT_EQ(PictureChar(p, 19, z.left + 7), 30) << names[i] << " step up";
    EXPECT_EQ(PictureChar(p, 21, z.left + 7), 31) << names[i] << " step down";
    if (i < 3) {
      EXPECT_EQ(Text(p, 21, z.left + 3, 2), "00") << names[i];
      EXPECT_EQ(Text(p, 23, z.left + 1, 5), "Init=") << names[i];
    }
  }
  // The four arrow cells fill the first four single-cell zones of PaletteBottomLine, which is why
  // the word loop below starts at zone i+4.
  EXPECT_EQ(Text(p, 25, 4, 4), "\x1b\x18\x19\x1a");
  const std::string words[] = {"Tab", "+", "-", "Enter", "Esc"};
  for (size_t i = 0; i < 5; ++i) ExpectContains(p, PaletteBottomLine()[i + 4], words[i]);
}

TEST(Pictures, LogosAndSourceErrors) {
  // Each logo needs only to parse; Load itself reports a failure.
  for (const char* name : {"logos/logo1.pic", "logos/logo2.pic", "logos/logo3.pic"}) Load(name);
  std::string error;
  // The text section ends at once, so the parser must complain that it does not have 25 lines.
  EXPECT_FALSE(ParsePicture("legend\nW 0F\ntext\n", &error));
  EXPECT_NE(error.find("25 lines"), std::string::npos) << error;
  std::string src = "legend\n. 07\ntext\n\xe2\x97\x8f\n";  // a glyph code page 437 lacks
  for (int i = 0; i < 24; ++i) src += "\n";
  EXPECT_FALSE(ParsePicture(src, &error));
  EXPECT_NE(error.find("line 4: character 1"), std::string::npos) << error;
  src = "legend\n. 07\ntext\n";
  for (int i = 0; i < 25; ++i) src += "\n";
  src += "colours\n";
  // The fourth colour row uses a letter that the legend (only '.') does not define.
  for (int i = 0; i < 25; ++i) src += std::string(80, i == 3 ? 'x' : '.') + "\n";
  EXPECT_FALSE(ParsePicture(src, &error));
  EXPECT_NE(error.find("letter x"), std::string::npos) << error;
}

}  // namespace
}  // namespace ql3
