// The editors' input: one key or click at a time, and the hot-zone lookup
// that turns a click into a place on the screen.
#pragma once

#include <vector>

#include "console.h"

namespace ql3 {

// Where the last click was, and whether a primary click should answer with
// the character under the pointer (so a click on a shown "Y" types Y).
struct KeyReader {
  bool clickOnChar = false;
  int row = 0, col = 0;
};

// Waits for a key or a click (keys typed ahead count): a key gives its code (a-z as A-Z, extended
// keys minus their scan code); a primary click gives 1000, a secondary one
// 1001 (a middle one 1002), with the cell in `rd`. With rd.clickOnChar set,
// a primary click gives the code of the character under the pointer.
int ReadKey(Console& con, KeyReader& rd);

// The number (from 1) of the first zone holding the cell, or 0.
inline int FindZone(const std::vector<Zone>& table, int row, int col) {
  return Console::ZoneHit(row, col, table);
}

}  // namespace ql3
