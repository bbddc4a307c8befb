// Screen output of the console: every service writes video RAM (the Screen)
// only; none moves the text cursor except PrintLine. Cells outside the
// screen are skipped, never an error.
#include <algorithm>

#include "console.h"
#include "console_impl.h"
#include "framestyles.h"

namespace ql3 {

namespace {
constexpr int kImageRows = 25, kImageCols = 80;

// Keeps the low 8 bits: 0x11F becomes 0x1F.
uint8_t Byte(int v) { return uint8_t(v & 0xFF); }
}  // namespace

// One cell per byte, left to right with no wrap; cells past the edge are dropped.
void Console::WriteText(int row, int col, const std::string& text, int attr) {
  for (size_t i = 0; i < text.size(); ++i)
    screen_.Set(row, col + int(i), Cell{uint8_t(text[i]), Byte(attr)});
}

void Console::WriteChar(int row, int col, int ch, int attr) {
  screen_.Set(row, col, Cell{Byte(ch), Byte(attr)});
}

// The marker is not drawn and the character after it gets hotAttr. A marker right after a marker
// is drawn itself, as hot. With marker '~', "~File" fills 4 cells with 'F' hot.
void Console::WriteHot(int row, int col, const std::string& text, int marker, int attr,
                       int hotAttr) {
  bool hot = false;
  for (char c : text) {
    uint8_t ch = uint8_t(c);
    if (!hot && ch == Byte(marker)) {
      hot = true;
      continue;
    }
    screen_.Set(row, col++, Cell{ch, Byte(hot ? hotAttr : attr)});
    hot = false;
  }
}

// An attr of 255 keeps each cell's own attribute and blanks only the character.
void Console::FillBox(int top, int left, int bottom, int right, int attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      if (!screen_.Inside(r, c)) continue;
      uint8_t a = attr == 255 ? screen_.Get(r, c).attr : Byte(attr);
      screen_.Set(r, c, Cell{' ', a});
    }
}

void Console::PaintBox(int top, int left, int bottom, int right, int attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      if (!screen_.Inside(r, c)) continue;
      screen_.Set(r, c, Cell{screen_.Get(r, c).ch, Byte(attr)});
    }
}

// Two bytes per cell, character then attribute, row by row, which is the layout RestoreBox reads
// back.
void Console::SaveBox(int top, int left, int bottom, int right,
                      std::vector<uint8_t>& buf) const {
  buf.clear();
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      Cell cell = screen_.Get(r, c);
      buf.push_back(cell.ch);
      buf.push_back(cell.attr);
    }
}

void Console::RestoreBox(int top, int left, int bottom, int right,
                         const std::vector<uint8_t>& buf) {
  size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c, i += 2) {
      // A short buffer stops the restore where it runs out and leaves the remaining cells as they
      // are.
      if (i + 1 >= buf.size()) return;
      screen_.Set(r, c, Cell{buf[i], buf[i + 1]});
    }
}

void Console::SaveScreen(std::vector<uint8_t>& buf) const {
  SaveBox(1, 1, screen_.Rows(), screen_.Cols(), buf);
}

void Console::RestoreScreen(const std::vector<uint8_t>& buf) {
  RestoreBox(1, 1, screen_.Rows(), screen_.Cols(), buf);
}

// The image is 25 x 80 cells of two bytes each, 4000 bytes in all.
void Console::ShowImage(const uint8_t* image4000) {
  ShowImageRect(image4000, 1, 1, kImageRows, kImageCols);
}

void Console::ShowImageRect(const uint8_t* image4000, int top, int left, int bottom,
                            int right) {
  if (image4000 == nullptr) return;
  // The rectangle is clipped to the image, not the screen: cell (2,1) reads offset 2 * 80 = 160.
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kImageRows);
  right = std::min(right, kImageCols);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      const uint8_t* p = image4000 + 2 * ((r - 1) * kImageCols + (c - 1));
      screen_.Set(r, c, Cell{p[0], p[1]});
    }
}

// Edges first, corners last, so a box of one row or column still gets
// its corner characters at the ends.
void Console::DrawFrame(int top, int left, int bottom, int right, int style, int attr,
                        int blankChar) {
  FrameChars fc = FrameStyleChars(style);
  // A style outside the table draws all eight positions with blankChar.
  if (style <= 0 || style >= kFrameStyleCount) {
    uint8_t b = Byte(blankChar);
    fc = FrameChars{b, b, b, b, b, b, b, b};
  }
  uint8_t a = Byte(attr);
  // When top equals bottom, both loops write the same row and the corners overwrite its ends.
  for (int c = left + 1; c < right; ++c) {
    screen_.Set(top, c, Cell{fc.top, a});
    screen_.Set(bottom, c, Cell{fc.bottom, a});
  }
  for (int r = top + 1; r < bottom; ++r) {
    screen_.Set(r, left, Cell{fc.left, a});
    screen_.Set(r, right, Cell{fc.right, a});
  }
  screen_.Set(top, left, Cell{fc.topLeft, a});
  screen_.Set(top, right, Cell{fc.topRight, a});
  screen_.Set(bottom, left, Cell{fc.bottomLeft, a});
  screen_.Set(bottom, right, Cell{fc.bottomRight, a});
}

void Console::WriteDown(int row, int col, const std::string& text, int attr) {
  for (size_t i = 0; i < text.size(); ++i)
    screen_.Set(row + int(i), col, Cell{uint8_t(text[i]), Byte(attr)});
}

void Console::SwapAttr(int top, int left, int bottom, int right, int from, int to) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      if (!screen_.Inside(r, c)) continue;
      Cell cell = screen_.Get(r, c);
      // Only cells whose attribute is exactly `from` are changed; the characters stay.
      if (cell.attr == Byte(from)) screen_.Set(r, c, Cell{cell.ch, Byte(to)});
    }
}

int Console::ReadChar(int row, int col) const { return screen_.Get(row, col).ch; }
int Console::ReadAttr(int row, int col) const { return screen_.Get(row, col).attr; }

// Resets the screen at its current size.
void Console::ClearScreen() { screen_.Reset(screen_.Rows(), screen_.Cols()); }

// Like the BIOS teletype: characters keep the attributes already on the
// screen, a full row wraps, and the screen scrolls up at the bottom.
void Console::PrintLine(const std::string& text) {
  Impl& m = *impl_;
  int rows = screen_.Rows(), cols = screen_.Cols();
  auto newLine = [&] {
    m.cursorCol = 1;
    if (m.cursorRow < rows) {
      ++m.cursorRow;
      return;
    }
    // At the bottom row the screen scrolls up one row and the last row is filled with default
    // cells; the cursor stays on that row.
    for (int r = 1; r < rows; ++r)
      for (int c = 1; c <= cols; ++c) screen_.Set(r, c, screen_.Get(r + 1, c));
    for (int c = 1; c <= cols; ++c) screen_.Set(rows, c, Cell{});
  };
  for (char ch : text) {
    // Only the character is replaced; the attribute already in the cell stays.
    screen_.Set(m.cursorRow, m.cursorCol,
                Cell{uint8_t(ch), screen_.Get(m.cursorRow, m.cursorCol).attr});
    if (++m.cursorCol > cols) newLine();
  }
  // Always ends with a new line, so the cursor goes to column 1 of the next row even after empty
  // text.
  newLine();
  // Keeps the BIOS cursor position in step with the cursor row and column.
  WriteBiosCursor();
}

}  // namespace ql3
