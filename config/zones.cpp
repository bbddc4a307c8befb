// The hot-zone tables of the program's screens, as data.
#include "zones.h"

namespace ql3 {

namespace {

// Twelve boxes of 6 x 17 cells in a 4 x 3 grid from (4,4), 19 columns apart.
std::vector<Zone> GridBoxes() {
  std::vector<Zone> z;
  for (int i = 0; i < 12; ++i) {
    // Boxes fill the grid row by row: top rows 4, 10 and 16, left columns 4, 23, 42 and 61. For
    // example, i = 5 gives {10, 23, 15, 39}.
    int t = 4 + 6 * (i / 4), l = 4 + 19 * (i % 4);
    z.push_back({t, l, t + 5, l + 16});
  }
  return z;
}

}  // namespace

const std::vector<Zone>& ParamBoxes() {
  // The table is built once, on the first call, and the same reference is handed out afterwards;
  // the tag directory box is appended as the 13th zone.
  static const std::vector<Zone> z = [] {
    auto v = GridBoxes();
    v.push_back({22, 4, 24, 77});
    return v;
  }();
  return z;
}

const std::vector<Zone>& ParamSwitches() {
  static const std::vector<Zone> z = [] {
    std::vector<Zone> v;
    // Each switch is one column wide and two rows tall, at box.left+10 over rows top+2 and top+3.
    // For example, the first box gives {6, 14, 7, 14}.
    for (const Zone& b : GridBoxes()) v.push_back({b.top + 2, b.left + 10, b.top + 3, b.left + 10});
    return v;
  }();
  return z;
}

const std::vector<Zone>& ParamBottomLine() {
  static const std::vector<Zone> z{{25, 2, 25, 13}, {25, 15, 25, 36}, {25, 38, 25, 59},
                                   {25, 61, 25, 79}};
  return z;
}

const std::vector<Zone>& MouseBoxes() {
  // The top four boxes match the first row of the parameter grid. Index 6 is the pointer row box
  // and index 7 is the test track's box.
  static const std::vector<Zone> z{{4, 4, 9, 20},    {4, 23, 9, 39},   {4, 42, 9, 58},
                                   {4, 61, 9, 77},   {10, 4, 15, 20},  {16, 4, 21, 20},
                                   {22, 4, 24, 77},  {10, 23, 21, 77}};
  return z;
}

const std::vector<Zone>& MouseSwitches() {
  static const std::vector<Zone> z{{6, 14, 7, 14}, {6, 33, 7, 33}};
  return z;
}

const std::vector<Zone>& MouseBottomLine() {
  static const std::vector<Zone> z{{25, 43, 25, 59}, {25, 61, 25, 79}};
  return z;
}

const std::vector<Zone>& ColourAreas() {
  static const std::vector<Zone> z{{5, 7, 24, 27}, {5, 31, 24, 34}, {5, 38, 24, 41},
                                   {5, 45, 24, 74}};
  return z;
}

const std::vector<Zone>& ColourRow4() {
  // Single-row zones on row 4, some of them one cell wide.
  static const std::vector<Zone> z{{4, 5, 4, 7},   {4, 12, 4, 12}, {4, 13, 4, 13},
                                   {4, 23, 4, 37}, {4, 40, 4, 41}, {4, 48, 4, 49}};
  return z;
}

const std::vector<Zone>& ColourBottomLine() {
  static const std::vector<Zone> z{{25, 17, 25, 17}, {25, 19, 25, 19}, {25, 21, 25, 22},
                                   {25, 26, 25, 26}, {25, 27, 25, 27}, {25, 34, 25, 42},
                                   {25, 44, 25, 52}, {25, 54, 25, 67}, {25, 69, 25, 78}};
  return z;
}

const std::vector<Zone>& PaletteControls() {
  // Neighbouring controls share their edge column: 15, 23 and 31.
  static const std::vector<Zone> z{{18, 7, 24, 15}, {18, 15, 24, 23}, {18, 23, 24, 31},
                                   {18, 31, 24, 39}};
  return z;
}

const std::vector<Zone>& PaletteBottomLine() {
  // The first four zones are single cells in columns 4-7, ahead of the wider key zones.
  static const std::vector<Zone> z{{25, 4, 25, 4},   {25, 5, 25, 5},   {25, 6, 25, 6},
                                   {25, 7, 25, 7},   {25, 17, 25, 28}, {25, 31, 25, 31},
                                   {25, 32, 25, 32}, {25, 50, 25, 65}, {25, 67, 25, 78}};
  return z;
}

Zone PaletteSwatch(int e) {
  // Sixteen swatches of 3 x 8 cells in a 4 x 4 grid, covering rows 6-17 and columns 8-39, just
  // above the controls at row 18. For example, e = 6 gives t = 9 and l = 24, so the zone is {9,
  // 24, 11, 31}.
  int t = 6 + 3 * (e / 4), l = 8 + 8 * (e % 4);
  return {t, l, t + 2, l + 7};
}

}  // namespace ql3
