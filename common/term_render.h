// The terminal renderer: the frame the terminal shows + the next frame ->
// the bytes that turn one into the other.
//
// Pure: it knows nothing of file descriptors. Only cells that changed are
// sent, the cursor takes the shortest move, SGR is sent only when the look
// changes. The software mouse pointer is applied to the cell under it. When
// the terminal is smaller than the screen, a one-line notice is shown
// instead of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console_types.h"

namespace ql3 {

enum class ColourMode { kTrue, k256, k16, kMono };

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A 6-bit EGA palette value (rgbRGB: bits 0-2 primary blue, green, red,
// bits 3-5 secondary) as RGB.
Rgb EgaRgb(int value);
// The RGB shown for colour index 0-15 of a frame: the palette register, then
// the DAC entry (VGA-class) or the EGA colour of the register value.
Rgb IndexRgb(const Frame& f, int index);
// Nearest colour of the xterm 256-colour cube and grey ramp (16-255).
int NearestXterm256(Rgb c);
// Nearest of the 16 ANSI colours (0-7 normal, 8-15 bright, ANSI order).
int NearestAnsi16(Rgb c);

// How a cell looks on the terminal.
struct CellLook {
  enum : uint8_t { kBold = 1, kUnderline = 2, kBlink = 4, kReverse = 8 };
  uint32_t fg = 0, bg = 0;  // 0 = the terminal's default, else mode-tagged
  uint8_t flags = 0;
  bool hidden = false;  // monochrome invisible attributes show blanks
  bool operator==(const CellLook&) const = default;
};
// The look of every attribute in a frame.
std::array<CellLook, 256> AttributeLooks(const Frame& f, ColourMode mode);
// SGR parameters for a look ("0;1;38;2;255;255;85;48;2;0;0;170").
std::string SgrParams(const CellLook& look);

// The text that stands in for a screen the terminal cannot hold.
std::string NoticeText(int needRows, int needCols, int termRows, int termCols, char sizeKey = 0);

class TermRenderer {
 public:
  explicit TermRenderer(ColourMode mode) : mode_(mode) {}
  ColourMode mode() const { return mode_; }
  // Forgets what the terminal shows: the next Render draws everything.
  void Invalidate();
  // The bytes that bring a termRows x termCols terminal to the frame.
  std::string Render(const Frame& f, int termRows, int termCols);

 private:
  struct Shown {
    uint8_t ch = 0;
    CellLook look;
    bool operator==(const Shown&) const = default;
  };
  std::string RenderNotice(int needRows, int needCols, int termRows, int termCols, char sizeKey);
  void DrawCells(const Frame& f, int termCols, bool full, std::string& out);
  void MoveTo(int row, int col, std::string& out);
  void SetLook(const CellLook& look, std::string& out);
  void PutCell(int row, int col, const Shown& s, int termCols, std::string& out);
  void DrawCursor(const Frame& f, std::string& out);

  ColourMode mode_;
  bool valid_ = false;  // shown_ holds what the terminal shows
  int rows_ = 0, cols_ = 0;
  std::vector<Shown> shown_;
  std::string notice_;  // the notice on the terminal, if any
  int curRow_ = -1, curCol_ = -1;  // terminal cursor; -1 unknown
  bool lookValid_ = false;
  CellLook look_;
  int cursorVisible_ = -1;  // -1 unknown
  int cursorShape_ = -1;    // DECSCUSR value sent; -1 unknown
};

}  // namespace ql3
