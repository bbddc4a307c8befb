#include "term_render.h"

#include <cstdlib>

#include "cp437.h"

namespace ql3 {

namespace {

// The 16 ANSI colours as a PC shows them, in ANSI order.
constexpr Rgb kAnsi[16] = {
    {0x00, 0x00, 0x00}, {0xAA, 0x00, 0x00}, {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00},
    {0x00, 0x00, 0xAA}, {0xAA, 0x00, 0xAA}, {0x00, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF}, {0xFF, 0x55, 0xFF}, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};

// Levels of the xterm colour cube.
constexpr int kCube[6] = {0, 95, 135, 175, 215, 255};

// Colour tags of CellLook::fg/bg.
constexpr uint32_t kTagRgb = 1u << 24, kTag256 = 2u << 24, kTag16 = 3u << 24;

int Dist(Rgb a, int r, int g, int b) {
  int dr = a.r - r, dg = a.g - g, db = a.b - b;
  return dr * dr + dg * dg + db * db;
}

int NearestCubeLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCube[i] - v) < std::abs(kCube[best] - v)) best = i;
  }
  return best;
}

uint8_t Scale6(int v) { return uint8_t((v & 63) * 255 / 63); }

// What a terminal without colours keeps apart, learnt from the frame: the
// background most cells show is plain and every other one is reverse video
// (so the highlight bar stands out of any window); on each background the
// foreground most of its cells have is plain and every other one is
// underlined (so hot letters stand out of their button). Bright foregrounds
// are bold.
struct MonoPlan {
  int plainBg = 0;
  std::array<int, 16> plainFg{};  // -1: no cell has that background
};

// The background as shown: with blinking on, 8-15 blink over 0-7.
int ShownBg(int attr, bool blinking) { return blinking ? (attr >> 4) & 7 : attr >> 4; }

MonoPlan PlanMono(const Frame& f) {
  std::array<int, 256> count{};
  for (const Cell& c : f.screen->cells()) ++count[c.attr];
  std::array<int, 16> bgCount{};
  std::array<std::array<int, 8>, 16> fgCount{};
  for (int a = 0; a < 256; ++a) {
    int bg = ShownBg(a, f.blinking);
    bgCount[size_t(bg)] += count[size_t(a)];
    fgCount[size_t(bg)][size_t(a & 7)] += count[size_t(a)];
  }
  MonoPlan p;
  for (int bg = 1; bg < 16; ++bg)
    if (bgCount[size_t(bg)] > bgCount[size_t(p.plainBg)]) p.plainBg = bg;
  for (int bg = 0; bg < 16; ++bg) {
    const auto& fc = fgCount[size_t(bg)];
    int best = -1;
    for (int fg = 0; fg < 8; ++fg)
      if (fc[size_t(fg)] > 0 && (best < 0 || fc[size_t(fg)] > fc[size_t(best)])) best = fg;
    p.plainFg[size_t(bg)] = best;
  }
  return p;
}

CellLook MonoLook(const MonoPlan& p, int fg, int bg, uint8_t flags) {
  CellLook look;
  look.flags = flags;
  if (bg != p.plainBg) look.flags |= CellLook::kReverse;
  int plainFg = p.plainFg[size_t(bg & 15)];
  if (plainFg >= 0 && (fg & 7) != plainFg) look.flags |= CellLook::kUnderline;
  if (fg & 8) look.flags |= CellLook::kBold;
  // Blank where a PC screen shows nothing: the foreground in the colour of
  // the background (0x77), and black or dark grey on black, which a
  // monochrome screen does not show (0x08). A bright foreground over its own
  // dim colour (0x7F, a hot letter on a grey bar) shows, in bold.
  look.hidden = fg == bg || ((fg & 7) == 0 && bg == 0);
  return look;
}

void AppendParam(std::string& p, const std::string& v) {
  if (v.empty()) return;
  if (!p.empty()) p += ';';
  p += v;
}

std::string ColourParams(uint32_t c, bool background) {
  uint32_t v = c & 0xFFFFFF;
  switch (c & 0xFF000000u) {
    case kTagRgb:
      return std::string(background ? "48;2;" : "38;2;") + std::to_string(v >> 16) + ';' +
             std::to_string((v >> 8) & 255) + ';' + std::to_string(v & 255);
    case kTag256:
      return std::string(background ? "48;5;" : "38;5;") + std::to_string(v);
    case kTag16:
      return std::to_string((v < 8 ? 30 + v : 90 + v - 8) + (background ? 10 : 0));
    default:
      return background ? "49" : "39";
  }
}

std::string FlagParams(uint8_t flags) {
  std::string p;
  if (flags & CellLook::kBold) AppendParam(p, "1");
  if (flags & CellLook::kUnderline) AppendParam(p, "4");
  if (flags & CellLook::kBlink) AppendParam(p, "5");
  if (flags & CellLook::kReverse) AppendParam(p, "7");
  return p;
}

bool SameSgr(const CellLook& a, const CellLook& b) {
  return a.fg == b.fg && a.bg == b.bg && a.flags == b.flags;
}

// CSI n <final>, n left out when 1.
std::string CsiN(int n, char final) {
  return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final;
}

std::string Cup(int row, int col) {
  if (col == 1) return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
}

}  // namespace

Rgb EgaRgb(int value) {
  auto channel = [value](int primaryBit, int secondaryBit) {
    return uint8_t(((value >> primaryBit) & 1) * 0xAA + ((value >> secondaryBit) & 1) * 0x55);
  };
  return Rgb{channel(2, 5), channel(1, 4), channel(0, 3)};
}

Rgb IndexRgb(const Frame& f, int index) {
  int reg = f.egaPalette ? (*f.egaPalette)[size_t(index & 15)] & 63 : kDefaultEgaPalette[size_t(index & 15)];
  if (f.vgaClass && f.dac) {
    const auto& d = (*f.dac)[size_t(reg)];
    return Rgb{Scale6(d[0]), Scale6(d[1]), Scale6(d[2])};
  }
  return EgaRgb(reg);
}

int NearestXterm256(Rgb c) {
  int ri = NearestCubeLevel(c.r), gi = NearestCubeLevel(c.g), bi = NearestCubeLevel(c.b);
  int cube = 16 + 36 * ri + 6 * gi + bi;
  int cubeDist = Dist(c, kCube[ri], kCube[gi], kCube[bi]);
  int avg = (c.r + c.g + c.b) / 3;
  int k = avg < 8 ? 0 : avg > 238 ? 23 : (avg - 8 + 5) / 10;
  int level = 8 + 10 * k;
  int greyDist = Dist(c, level, level, level);
  return greyDist < cubeDist ? 232 + k : cube;
}

int NearestAnsi16(Rgb c) {
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    if (Dist(c, kAnsi[i].r, kAnsi[i].g, kAnsi[i].b) <
        Dist(c, kAnsi[best].r, kAnsi[best].g, kAnsi[best].b)) {
      best = i;
    }
  }
  return best;
}

std::array<CellLook, 256> AttributeLooks(const Frame& f, ColourMode mode) {
  uint32_t colour[16] = {};
  for (int i = 0; i < 16 && mode != ColourMode::kMono; ++i) {
    Rgb c = IndexRgb(f, i);
    if (mode == ColourMode::kTrue) colour[i] = kTagRgb | uint32_t(c.r << 16 | c.g << 8 | c.b);
    if (mode == ColourMode::k256) colour[i] = kTag256 | uint32_t(NearestXterm256(c));
    if (mode == ColourMode::k16) colour[i] = kTag16 | uint32_t(NearestAnsi16(c));
  }
  std::array<CellLook, 256> looks;
  MonoPlan plan;
  if (mode == ColourMode::kMono) plan = PlanMono(f);
  for (int a = 0; a < 256; ++a) {
    int fg = a & 15, bg = a >> 4;
    uint8_t flags = 0;
    if (f.blinking && bg >= 8) {  // blinking on: bright backgrounds blink instead
      bg -= 8;
      flags = CellLook::kBlink;
    }
    CellLook& look = looks[size_t(a)];
    if (mode == ColourMode::kMono) {
      look = MonoLook(plan, fg, bg, flags);
    } else {
      look.fg = colour[fg];
      look.bg = colour[bg];
      look.flags = flags;
    }
  }
  return looks;
}

std::string SgrParams(const CellLook& look) {
  std::string p = "0";
  AppendParam(p, FlagParams(look.flags));
  if (look.fg) AppendParam(p, ColourParams(look.fg, false));
  if (look.bg) AppendParam(p, ColourParams(look.bg, true));
  return p;
}

std::string NoticeText(int needRows, int needCols, int termRows, int termCols, char sizeKey) {
  std::string text = "Please enlarge the terminal to " + std::to_string(needCols) + "x" +
                     std::to_string(needRows) + " (now " + std::to_string(termCols) + "x" +
                     std::to_string(termRows) + ")";
  if (sizeKey != 0) text += std::string("; ") + sizeKey + " changes the screen size";
  return text;
}

void TermRenderer::Invalidate() {
  valid_ = false;
  notice_.clear();
  curRow_ = curCol_ = -1;
  lookValid_ = false;
  cursorVisible_ = -1;
  cursorShape_ = -1;
}

std::string TermRenderer::Render(const Frame& f, int termRows, int termCols) {
  const Screen& s = *f.screen;
  int rows = s.Rows(), cols = s.Cols();
  if (termRows < rows || termCols < cols) return RenderNotice(rows, cols, termRows, termCols, f.sizeKey);
  std::string out;
  bool full = !valid_ || rows != rows_ || cols != cols_;
  if (full) {
    // Clear in the terminal's own colours: what lies beyond the screen stays blank.
    out += "\x1b[0m\x1b[H\x1b[2J";
    look_ = CellLook{};
    lookValid_ = true;
    curRow_ = curCol_ = 1;
    notice_.clear();
    rows_ = rows;
    cols_ = cols;
    shown_.assign(size_t(rows) * size_t(cols), Shown{});
  }
  DrawCells(f, termCols, full, out);
  DrawCursor(f, out);
  valid_ = true;
  return out;
}

std::string TermRenderer::RenderNotice(int needRows, int needCols, int termRows, int termCols,
                                       char sizeKey) {
  std::string text = NoticeText(needRows, needCols, termRows, termCols, sizeKey);
  if (termCols >= 0 && text.size() > size_t(termCols)) text.resize(size_t(termCols));
  if (!valid_ && notice_ == text && !text.empty()) return {};
  Invalidate();
  notice_ = text;
  look_ = CellLook{};
  lookValid_ = true;
  cursorVisible_ = 0;
  return "\x1b[0m\x1b[?25l\x1b[H\x1b[2J" + text;
}

void TermRenderer::DrawCells(const Frame& f, int termCols, bool full, std::string& out) {
  const auto looks = AttributeLooks(f, mode_);
  const std::vector<Cell>& cells = f.screen->cells();
  size_t pointer = f.pointerVisible && f.screen->Inside(f.pointerRow, f.pointerCol)
                       ? size_t(f.pointerRow - 1) * size_t(cols_) + size_t(f.pointerCol - 1)
                       : cells.size();
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= cols_; ++c) {
      size_t i = size_t(r - 1) * size_t(cols_) + size_t(c - 1);
      Cell cell = cells[i];
      if (i == pointer) {
        unsigned v = ((unsigned(cell.attr) << 8 | cell.ch) & f.pointerAnd) ^ f.pointerXor;
        cell = Cell{uint8_t(v & 255), uint8_t(v >> 8)};
      }
      const CellLook& look = looks[cell.attr];
      Shown want{look.hidden ? uint8_t(' ') : cell.ch, look};
      if (!full && shown_[i] == want) continue;
      if (cursorVisible_ != 0) {  // no cursor flying over the screen while it is drawn
        out += "\x1b[?25l";
        cursorVisible_ = 0;
      }
      shown_[i] = want;
      PutCell(r, c, want, termCols, out);
    }
  }
}

void TermRenderer::PutCell(int row, int col, const Shown& s, int termCols, std::string& out) {
  MoveTo(row, col, out);
  SetLook(s.look, out);
  AppendCp437Utf8(out, s.ch);
  if (col >= termCols) {
    curRow_ = curCol_ = -1;  // the last column: where the cursor is depends on the terminal
  } else {
    curCol_ = col + 1;
  }
}

void TermRenderer::MoveTo(int row, int col, std::string& out) {
  if (curRow_ == row && curCol_ == col) return;
  std::string best = Cup(row, col);
  auto consider = [&best](std::string s) {
    if (s.size() < best.size()) best = std::move(s);
  };
  if (curRow_ > 0 && row == curRow_ && col > curCol_) {
    consider(CsiN(col - curCol_, 'C'));
    // Writing the cells in between again is shorter for small gaps.
    std::string gap;
    bool same = lookValid_;
    for (int c = curCol_; c < col && same && gap.size() < best.size(); ++c) {
      const Shown& s = shown_[size_t(row - 1) * size_t(cols_) + size_t(c - 1)];
      same = SameSgr(s.look, look_);
      AppendCp437Utf8(gap, s.ch);
    }
    if (same) consider(gap);
  } else if (curRow_ > 0 && row == curRow_) {
    consider(CsiN(curCol_ - col, 'D'));
    consider("\r" + (col > 1 ? CsiN(col - 1, 'C') : std::string()));
  } else if (curRow_ > 0) {
    std::string vertical = row > curRow_ ? CsiN(row - curRow_, 'B') : CsiN(curRow_ - row, 'A');
    if (col == curCol_) consider(vertical);
    if (col == 1) consider("\r" + vertical);
    if (col == 1 && row == curRow_ + 1) consider("\r\n");
  }
  out += best;
  curRow_ = row;
  curCol_ = col;
}

void TermRenderer::SetLook(const CellLook& look, std::string& out) {
  if (lookValid_ && SameSgr(look, look_)) return;
  std::string p;
  if (!lookValid_ || (look_.flags & ~look.flags)) {
    p = SgrParams(look);  // an attribute to switch off: start from a reset
  } else {
    p = FlagParams(uint8_t(look.flags & ~look_.flags));
    if (look.fg != look_.fg) AppendParam(p, ColourParams(look.fg, false));
    if (look.bg != look_.bg) AppendParam(p, ColourParams(look.bg, true));
  }
  out += "\x1b[" + p + "m";
  look_ = look;
  lookValid_ = true;
}

void TermRenderer::DrawCursor(const Frame& f, std::string& out) {
  bool want = f.cursorVisible && f.screen->Inside(f.cursorRow, f.cursorCol);
  if (!want) {
    if (cursorVisible_ != 0) out += "\x1b[?25l";
    cursorVisible_ = 0;
    return;
  }
  MoveTo(f.cursorRow, f.cursorCol, out);
  // DECSCUSR: a cursor of 4 or more scan lines is the insert-mode block.
  int shape = f.cursorEnd - f.cursorStart + 1 >= 4 ? 2 : 4;
  if (shape != cursorShape_) out += "\x1b[" + std::to_string(shape) + " q";
  cursorShape_ = shape;
  if (cursorVisible_ != 1) out += "\x1b[?25h";
  cursorVisible_ = 1;
}

}  // namespace ql3
