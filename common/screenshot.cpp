// ScreenSvg: cells as rectangles and glyphs; the block characters are drawn
// as rectangles so they join up whatever the viewer's font.
#include "screenshot.h"

#include <cstdio>
#include <vector>

#include "cp437.h"
#include "term_render.h"

namespace ql3 {

namespace {

constexpr int kW = 9, kH = 18;

std::string Hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

void Rect(std::string& out, int x, int y, int w, int h, const std::string& fill) {
  out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
         std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/>";
}

// The part of the cell a block character covers; false for other glyphs.
bool BlockPart(int ch, int& dx, int& dy, int& w, int& h) {
  dx = dy = 0, w = kW, h = kH;
  switch (ch) {
    case 219: return true;
    case 220: dy = kH / 2, h = kH / 2; return true;
    case 223: h = kH / 2; return true;
    case 221: w = kW / 2 + 1; return true;
    case 222: dx = kW / 2, w = kW - kW / 2; return true;
    default: return false;
  }
}

void Escaped(std::string& out, int ch) {
  switch (ch) {
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '&': out += "&amp;"; return;
    default: AppendCp437Utf8(out, uint8_t(ch));
  }
}

struct Shown {
  int ch, fg, bg;
};

// The cell as shown: bright backgrounds only with blinking off, the text
// pointer's masks applied under the pointer.
Shown Look(const Frame& f, const Screen& s, int r, int c) {
  Cell cell = s.Get(r, c);
  int word = cell.attr << 8 | cell.ch;
  if (f.pointerVisible && r == f.pointerRow && c == f.pointerCol)
    word = (word & f.pointerAnd) ^ f.pointerXor;
  int bg = (word >> 12) & 15;
  if (f.blinking) bg &= 7;
  return {word & 0xFF, (word >> 8) & 15, bg};
}

}  // namespace

std::string ScreenSvg(const Frame& f) {
  const Screen& s = *f.screen;
  const int width = s.Cols() * kW, height = s.Rows() * kH;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) + "\">\n";
  out += "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"15\" "
         "xml:space=\"preserve\" shape-rendering=\"crispEdges\">\n";
  for (int r = 1; r <= s.Rows(); ++r) {
    std::vector<Shown> row;
    for (int c = 1; c <= s.Cols(); ++c) row.push_back(Look(f, s, r, c));
    // Backgrounds in runs of one colour, then the glyphs over them.
    for (size_t c = 0; c < row.size();) {
      size_t e = c;
      while (e < row.size() && row[e].bg == row[c].bg) ++e;
      Rect(out, int(c) * kW, (r - 1) * kH, int(e - c) * kW, kH, Hex(IndexRgb(f, row[c].bg)));
      c = e;
    }
    for (size_t c = 0; c < row.size(); ++c) {
      const int x = int(c) * kW, y = (r - 1) * kH, ch = row[c].ch;
      const std::string fg = Hex(IndexRgb(f, row[c].fg));
      int dx, dy, w, h;
      if (BlockPart(ch, dx, dy, w, h)) {
        Rect(out, x + dx, y + dy, w, h, fg);
      } else if (ch != ' ' && ch != 0 && ch != 255) {
        out += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + 14) +
               "\" fill=\"" + fg + "\">";
        Escaped(out, ch);
        out += "</text>";
      }
    }
    out += '\n';
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace ql3
