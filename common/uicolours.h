// The user-interface colours of the full-screen editors: a colour scheme
// and a monochrome one that keeps every pair the editors tell apart.
#pragma once

namespace ql3 {

struct UiColours {
  int switchOn = 10;     // bright part; the dim part is 8 less
  int switchOff = 12;
  int barItem = 112;     // menu bar, ordinary item
  int barCurrent = 15;   // menu bar, current item
  int help = 7;          // help line under the menu bar
  int hotItem = 116;     // hot letter, ordinary item
  int hotCurrent = 12;   // hot letter, current item
  int accent = 31;       // line editor's second colour, highlighted rows, test track
  int field = 23;        // text field
  int bottom = 79;       // bottom-line question and notice
  bool monochrome = false;
};

constexpr UiColours ColourScheme() { return UiColours{}; }
constexpr UiColours MonochromeScheme() {
  return UiColours{15, 15, 112, 7, 7, 127, 15, 112, 7, 15, true};
}

}  // namespace ql3
