// Video RAM: rows x cols cells of {CP437 character, attribute}.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ql3 {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  explicit Screen(int rows = 25, int cols = 80);
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // Resizes and blanks every cell in attribute 7.
  void Reset(int rows, int cols);
  bool Inside(int row, int col) const {
    return row >= 1 && row <= rows_ && col >= 1 && col <= cols_;
  }
  // Cells outside the screen read as a blank and ignore writes.
  Cell Get(int row, int col) const;
  void Set(int row, int col, Cell c);
  const std::vector<Cell>& cells() const { return cells_; }
  // Counts the changes: a write that leaves a cell as it was is none.
  uint64_t Version() const { return version_; }

 private:
  int rows_, cols_;
  uint64_t version_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace ql3
