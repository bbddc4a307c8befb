/*
 * Tests hot colours, the Alt-key choice of a set and cycling through row counts. On a recording
 * console it also checks that applying a set copies its values and touches colour registers only
 * for the matching display class. It then checks that registers saved at the start come back at
 * exit.
 */
#include "colour_set.h"

#include <gtest/gtest.h>

#include "display_setup.h"
#include "recording_backend.h"
#include "screen_text.h"

namespace ql3 {
namespace {

TEST(ColourSet, HotColourKeepsTheBackground) {
  EXPECT_EQ(HotColourOf(0x17), 0x1F);
  EXPECT_EQ(HotColourOf(0x1F), 0x1E);  // white text already: yellow
  // A foreground of 0 becomes 15, so 0xF0 gives 0xFF.
  EXPECT_EQ(HotColourOf(0xF0), 0xFF);
}

TEST(ColourSet, AltKeysChooseSets) {
  EXPECT_EQ(ColourSetOfAltKey(key::AltDigit(1)), 1);
  EXPECT_EQ(ColourSetOfAltKey(key::AltDigit(0)), 10);
  EXPECT_EQ(ColourSetOfAltKey(key::AltLetter('A')), 11);
  EXPECT_EQ(ColourSetOfAltKey(key::AltLetter('F')), 16);
  EXPECT_EQ(ColourSetOfAltKey(key::AltLetter('G')), 0);
  EXPECT_EQ(ColourSetOfAltKey('1'), 0);
}

TEST(ColourSet, NextRowCountCyclesThroughTheChoices) {
  const std::vector<int> vga = {25, 28, 43, 50};
  EXPECT_EQ(NextRowCount(vga, 25), 28);
  EXPECT_EQ(NextRowCount(vga, 50), 25);
  EXPECT_EQ(NextRowCount(vga, 30), 25);  // not a choice: the first
  EXPECT_EQ(NextRowCount({25, 43}, 43), 25);
}

// The `con` used below comes from testing::Rig.
class ColourSetScreen : public ::testing::Test, public testing::Rig {
 protected:
  ConfigRecord cfg;
  void SetUp() override {
    // Only set 3 is filled; every other set stays zero.
    cfg.Colors[3][kWindowColor] = 0x30;
    cfg.Colors[3][kTagColor] = 0x1F;
    cfg.Colors[3][kBarColor] = 0x70;
    cfg.Styles[3][kFrameStyle] = 2;
    for (int e = 0; e < 16; ++e) {
      cfg.EgaPalette[3][size_t(e)] = int16_t(64 + e);  // only the low six bits count
      // Entry e holds {unused, e, 2e, 3e}, read through kRed..kBlue (1..3).
      cfg.DacPalette[3][size_t(e)] = {0, int16_t(e), int16_t(2 * e), int16_t(3 * e)};
    }
  }
};

TEST_F(ColourSetScreen, ApplyTakesTheSetAndProgramsTheRegistersOnItsClass) {
  auto before = con.ReadPalette();
  ColourSetInUse in;
  ApplyColourSet(con, cfg, DisplayClass{}, in, 3);
  EXPECT_EQ(in.set, 3);
  EXPECT_EQ(in.style[kFrameStyle], 2);
  // The tag colour 0x1F already has white text, so its hot colour is yellow, 0x1E. The bar colour
  // 0x70 gives 0x7F.
  EXPECT_EQ(in.listHot, 0x1E);
  EXPECT_EQ(in.barHot, 0x7F);
  // Row 25, column 80 is the last cell, so the fill covered the whole screen.
  EXPECT_EQ(con.ReadAttr(25, 80), 0x30);
  EXPECT_EQ(con.ReadPalette(), before) << "no registers without an EGA- or VGA-class display";

  ApplyColourSet(con, cfg, DisplayClass{false, true}, in, 99);
  EXPECT_EQ(in.set, 16);
  ApplyColourSet(con, cfg, DisplayClass{false, true}, in, 3);
  LoadDacColours(con, cfg, DisplayClass{false, true}, 3);
  // EGA entry 5 holds 64 + 5 = 69, and its low six bits give register 5.
  EXPECT_EQ(con.ReadPalette()[5], 5);
  int r = 0, g = 0, b = 0;
  con.GetDac(5, r, g, b);
  // Packs the components into one number: r=5, g=10, b=15 give 615.
  EXPECT_EQ(r * 100 + g * 10 + b, 5 * 100 + 10 * 10 + 15);
  LoadDacColours(con, cfg, DisplayClass{false, true}, 3, true);
  con.GetDac(5, r, g, b);
  EXPECT_EQ(r + g + b, 0);
}

TEST_F(ColourSetScreen, SavedRegistersComeBackAtExit) {
  DisplayState d;
  d.vgaClass = true;
  // The registers are saved before any set changes them; the restore must bring back both the
  // palette and the DAC colours.
  SaveColourRegisters(con, d);
  auto palette = con.ReadPalette();
  int r0 = 0, g0 = 0, b0 = 0;
  con.GetDac(palette[4], r0, g0, b0);
  ColourSetInUse in;
  ApplyColourSet(con, cfg, d.Class(), in, 3);
  LoadDacColours(con, cfg, d.Class(), 3);
  RestoreMouseAndPalette(con, d);
  EXPECT_EQ(con.ReadPalette(), palette);
  int r = 0, g = 0, b = 0;
  con.GetDac(palette[4], r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({r0, g0, b0}));
}

}  // namespace
}  // namespace ql3
