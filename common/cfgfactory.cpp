// Factory values of the configuration, and the settings the package ships
// with (docs/data.md explains the choices).
#include "config.h"

namespace ql3 {

namespace {

constexpr int16_t kFactoryColours[kColourItemCount] = {31, 112, 116, 31, 48, 31, 91, 116,
                                                      9,  49,  2,   79, 47, 112, 15};
constexpr int16_t kFactoryEga[kPaletteEntries] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                  56, 57, 58, 59, 60, 61, 62, 63};
constexpr int16_t kFactoryDac[kPaletteEntries][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// The shipped sets differ from the factory set in the window and list
// colours, the highlight bar and the frame style, so switching sets shows.
struct SetLook {
  int16_t window, tag, bar, frameStyle;
};
constexpr SetLook kLooks[kColourSetCount] = {
    {31, 31, 91, 2},    {15, 7, 31, 1},     {47, 47, 78, 3},    {63, 48, 79, 4},
    {79, 78, 31, 5},    {95, 94, 47, 6},    {111, 110, 31, 7},  {112, 112, 31, 8},
    {30, 30, 78, 9},    {27, 27, 112, 10},  {10, 10, 47, 1},    {14, 6, 96, 2},
    {31, 31, 112, 3},   {48, 48, 31, 4},    {116, 116, 31, 2},  {31, 31, 91, 2}};

// Set 16 keeps the factory attributes over a warmer palette, so palette
// changes are visible too: blue turns violet, the greys turn to cream.
void WarmPalette(ConfigRecord& r) {
  auto& dac = r.DacPalette[kColourSetCount];
  dac[1] = {0, 18, 0, 34};
  dac[7] = {0, 50, 46, 36};
  dac[15] = {0, 63, 60, 50};
}

void ShippedLooks(ConfigRecord& r) {
  for (int k = 1; k <= kColourSetCount; ++k) {
    const SetLook& look = kLooks[k - 1];
    r.Colors[k][kWindowColor] = look.window;
    r.Colors[k][kTagFrameColor] = look.window;
    r.Colors[k][kTagColor] = look.tag;
    r.Colors[k][kBarColor] = look.bar;
    r.Styles[k] = {0, look.frameStyle, 178, 176, 24, 25, 0};
  }
  WarmPalette(r);
}

}  // namespace

void FactoryConfig(ConfigRecord& r, bool withPalettes) {
  for (int k = 1; k <= kColourSetCount; ++k) {
    for (int i = 1; i <= kColourItemCount; ++i) r.Colors[k][i] = kFactoryColours[i - 1];
    if (!withPalettes) continue;
    for (int j = 0; j < kPaletteEntries; ++j) {
      r.EgaPalette[k][j] = kFactoryEga[j];
      for (int c = kRed; c <= kBlue; ++c) r.DacPalette[k][j][c] = kFactoryDac[j][c - 1];
    }
  }
  r.MouseOptions[kMouseOn] = 1;
  r.MouseOptions[kDoubleClickTicks] = 8;
  r.MouseOptions[kDoubleSpeedThreshold] = 50;
  r.MouseOptions[kHorizontalSpeed] = 50;
  r.MouseOptions[kVerticalSpeed] = 50;
}

void PackageConfig(ConfigRecord& r) {
  r = ConfigRecord{};
  FactoryConfig(r, true);
  r.ProgramParams = {0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0};
  r.TagDirectory = ".";
  ShippedLooks(r);
  r.MouseOptions = {0, 1, 0, 8, 50, 50, 50, 0};
  r.SelectorSet = 1;
  r.EditedSet = 1;
  r.SelectorRows = 25;
  r.LastTagFile = "QL.TAG";
  r.SpareWord = 0;
  r.LastTagline = "";
  r.StolenTagsSize = 0;
  r.FrameFileName = "QL3";
  r.TuneFileName = "QL3";
  r.MaintSet = 1;
}

}  // namespace ql3
