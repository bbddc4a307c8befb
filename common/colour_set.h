// Colour sets on the screen: taking a set's colours and styles, loading its
// EGA palette registers and VGA colour registers, the hot colours of a list,
// and the Alt+digit / Alt+letter keys that choose a set.
#pragma once

#include <array>

#include "config.h"
#include "console.h"

namespace ql3 {

// The display's class: which colour registers a set may program.
struct DisplayClass {
  bool ega = false;  // EGA-class: the 16 palette registers
  bool vga = false;  // VGA-class: the palette registers and the colour registers
};

// The colour set in use and what follows from it.
struct ColourSetInUse {
  int set = 1;
  std::array<int, kColourItemCount + 1> colour{};  // [item], items 1..15
  std::array<int, kStyleCount + 1> style{};        // [style], 1..6
  int listHot = 0, barHot = 0;  // hot colours of a list's rows and of its bar
};

// The hot colour for rows of attribute `attr`: its background with white,
// or yellow when the text is white already.
int HotColourOf(int attr);

// Takes set `set` (kept within 1..16): its colours, styles and hot colours
// (from the tag and bar colours), then, on EGA- and VGA-class displays, its
// EGA palette into the palette registers, and fills the whole screen in its
// WindowColor. The VGA colours follow with LoadDacColours.
void ApplyColourSet(Console& con, const ConfigRecord& cfg, DisplayClass display,
                    ColourSetInUse& in, int set);

// On VGA-class displays: the set's DAC colours into the colour registers its
// EGA palette points to; with `black`, those registers go black instead.
void LoadDacColours(Console& con, const ConfigRecord& cfg, DisplayClass display, int set,
                    bool black = false);

// The set an Alt+digit (1..9, 0 = 10) or Alt+A..Alt+F (11..16) key chooses;
// 0 for any other key.
int ColourSetOfAltKey(int key);

}  // namespace ql3
