// The hot-zone tables of the program's screens: rectangles (top, left,
// bottom, right; 1-based) that a click is looked up in.
#pragma once

#include <vector>

#include "console.h"

namespace ql3 {

// ---- program parameters editor ----
// Boxes 1-12 of the switches (a 4 x 3 grid) and 13 of the tag directory.
const std::vector<Zone>& ParamBoxes();
// The switch column of boxes 1-12.
const std::vector<Zone>& ParamSwitches();
// Row 25: Tab, Space, Enter, Esc.
const std::vector<Zone>& ParamBottomLine();

// ---- mouse options editor ----
// Boxes of fields 1-8.
const std::vector<Zone>& MouseBoxes();
// The switches of fields 1 and 2.
const std::vector<Zone>& MouseSwitches();
// Row 25: Enter, Esc.
const std::vector<Zone>& MouseBottomLine();

// ---- colour editor ----
// Areas 1-4: item list, foreground colours, background colours, preview.
const std::vector<Zone>& ColourAreas();
// Row 4: Tab, Left, Right, area 1, area 2, area 3.
const std::vector<Zone>& ColourRow4();
// Row 25: + - Alt+J Up Down P G Enter Esc.
const std::vector<Zone>& ColourBottomLine();

// ---- palette editor ----
// Controls 1-4: red, green, blue, intensity.
const std::vector<Zone>& PaletteControls();
// Row 25: Left Up Down Right Tab + - Enter Esc.
const std::vector<Zone>& PaletteBottomLine();
// The rows and columns of screen colour e's swatch in the grid.
Zone PaletteSwatch(int e);

// Within a box: the cells the editors give a meaning to.
inline int OnRow(const Zone& box) { return box.top + 2; }   // "On", columns l+12..13
inline int OffRow(const Zone& box) { return box.top + 3; }  // "Off", columns l+12..14
inline int NumberRow(const Zone& box) { return box.top + 2; }
inline int NumberCol(const Zone& box) { return box.left + 11; }
inline int ButtonRow(const Zone& box) { return box.top + 4; }
inline int IncreaseCol(const Zone& box) { return box.left + 10; }
inline int DecreaseCol(const Zone& box) { return box.left + 13; }

}  // namespace ql3
