/*
 * Holds the cells row-major in one flat vector indexed from 1; sizes clamp to at least 1, and the
 * version rises on every reset and only on real cell changes.
 */
#include "screen.h"

namespace ql3 {

Screen::Screen(int rows, int cols) : rows_(0), cols_(0) { Reset(rows, cols); }

void Screen::Reset(int rows, int cols) {
  rows_ = rows < 1 ? 1 : rows;
  cols_ = cols < 1 ? 1 : cols;
  cells_.assign(size_t(rows_) * size_t(cols_), Cell{});
  ++version_;
}

Cell Screen::Get(int row, int col) const {
  if (!Inside(row, col)) return Cell{};
  return cells_[size_t(row - 1) * size_t(cols_) + size_t(col - 1)];
}

void Screen::Set(int row, int col, Cell c) {
  if (!Inside(row, col)) return;
  Cell& cell = cells_[size_t(row - 1) * size_t(cols_) + size_t(col - 1)];
  if (cell == c) return;
  cell = c;
  ++version_;
}

}  // namespace ql3
