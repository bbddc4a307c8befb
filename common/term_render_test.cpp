#include "term_render.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cp437.h"

namespace ql3 {
namespace {

// A small terminal: enough of xterm to replay what the renderer sends and
// to see which cells were written.
struct MiniTerm {
  struct Cell {
    std::string glyph = " ";
    std::string sgr;  // the SGR state the cell was written in
    int writes = 0;
  };
  int rows, cols;
  std::vector<Cell> grid;
  int row = 1, col = 1;
  std::string fg, bg;  // active SGR colours
  std::set<std::string> flags;
  bool cursorOn = true;
  int shape = 0;

  MiniTerm(int r, int c) : rows(r), cols(c), grid(size_t(r * c)) {}
  Cell& At(int r, int c) { return grid[size_t((r - 1) * cols + c - 1)]; }
  std::string Sgr() const {
    std::string s;
    for (const auto& f : flags) s += f + ",";
    return s + "fg=" + fg + " bg=" + bg;
  }
  void ClearWrites() {
    for (auto& c : grid) c.writes = 0;
  }

  void Csi(const std::string& params, char final) {
    std::vector<int> n;
    std::string cur;
    for (char ch : params + ";") {
      if (ch == ';') {
        n.push_back(cur.empty() ? -1 : std::stoi(cur));
        cur.clear();
      } else if (ch != '?' && ch != ' ') {
        cur += ch;
      }
    }
    auto arg = [&](size_t i, int def) { return i < n.size() && n[i] > 0 ? n[i] : def; };
    switch (final) {
      case 'H': row = arg(0, 1); col = arg(1, 1); break;
      case 'A': row -= arg(0, 1); break;
      case 'B': row += arg(0, 1); break;
      case 'C': col += arg(0, 1); break;
      case 'D': col -= arg(0, 1); break;
      case 'J': for (auto& c : grid) c.glyph = " "; break;
      case 'h': if (params == "?25") cursorOn = true; break;
      case 'l': if (params == "?25") cursorOn = false; break;
      case 'q': shape = arg(0, 0); break;
      case 'm': {
        std::vector<std::string> v;
        std::string cur2;
        for (char ch : params + ";") {
          if (ch == ';') {
            v.push_back(cur2);
            cur2.clear();
          } else {
            cur2 += ch;
          }
        }
        for (size_t i = 0; i < v.size(); ++i) {
          const std::string& p = v[i];
          if (p == "38" || p == "48") {  // 38;2;r;g;b or 38;5;n
            size_t extra = v[i + 1] == "2" ? 4 : 2;
            std::string c = p;
            for (size_t k = 1; k <= extra; ++k) c += ";" + v[i + k];
            (p == "38" ? fg : bg) = c;
            i += extra;
          } else if (p == "0" || p.empty()) {
            fg.clear();
            bg.clear();
            flags.clear();
          } else if (p == "39") {
            fg.clear();
          } else if (p == "49") {
            bg.clear();
          } else if ((p.size() == 2 && (p[0] == '3' || p[0] == '9'))) {
            fg = p;
          } else if ((p.size() == 2 && p[0] == '4') || p.size() == 3) {
            bg = p;
          } else {
            flags.insert(p);
          }
        }
        break;
      }
    }
  }

  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      unsigned char b = bytes[i];
      if (b == 0x1b) {
        ASSERT_EQ(bytes[i + 1], '[');
        size_t j = i + 2;
        while (!(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) ++j;
        Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
      } else if (b == '\r') {
        col = 1;
        ++i;
      } else if (b == '\n') {
        ++row;
        ++i;
      } else {
        size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        ASSERT_TRUE(row >= 1 && row <= rows && col >= 1 && col <= cols) << row << "," << col;
        Cell& c = At(row, col);
        c.glyph = bytes.substr(i, len);
        c.sgr = Sgr();
        ++c.writes;
        if (col < cols) ++col;
        i += len;
      }
    }
  }
};

std::string Glyph(uint8_t ch) {
  std::string s;
  AppendCp437Utf8(s, ch);
  return s;
}

// The SGR state a cell of this attribute should be written in.
std::string ExpectedSgr(const Frame& f, ColourMode mode, uint8_t attr) {
  MiniTerm t(1, 1);
  t.Csi(SgrParams(AttributeLooks(f, mode)[attr]), 'm');
  return t.Sgr();
}

// Checks every cell of the terminal against the frame.
void ExpectShows(MiniTerm& t, const Frame& f, ColourMode mode) {
  std::vector<std::string> sgr;
  for (int a = 0; a < 256; ++a) sgr.push_back(ExpectedSgr(f, mode, uint8_t(a)));
  for (int r = 1; r <= f.screen->Rows(); ++r) {
    for (int c = 1; c <= f.screen->Cols(); ++c) {
      Cell cell = f.screen->Get(r, c);
      ASSERT_EQ(t.At(r, c).glyph, Glyph(cell.ch)) << r << "," << c;
      ASSERT_EQ(t.At(r, c).sgr, sgr[cell.attr]) << r << "," << c;
    }
  }
}

struct Fixture {
  Screen screen{25, 80};
  Frame frame;
  Fixture() {
    frame.screen = &screen;
    frame.cursorVisible = false;
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) screen.Set(r, c, Cell{uint8_t('a' + (r + c) % 26), 0x17});
    }
  }
  void Text(int row, int col, const std::string& s, uint8_t attr) {
    for (size_t i = 0; i < s.size(); ++i) screen.Set(row, col + int(i), Cell{uint8_t(s[i]), attr});
  }
  void Paint(int row, int left, int right, uint8_t attr) {
    for (int c = left; c <= right; ++c) screen.Set(row, c, Cell{screen.Get(row, c).ch, attr});
  }
};

TEST(TermRenderer, FirstFrameDrawsAllAndAnUnchangedFrameSendsNothing) {
  Fixture fx;
  fx.Text(3, 5, "\x01\x0e\x7f\xb0\xc9\xcd\xbb", 0x4E);
  TermRenderer r(ColourMode::kTrue);
  MiniTerm t(25, 80);
  t.Feed(r.Render(fx.frame, 25, 80));
  ExpectShows(t, fx.frame, ColourMode::kTrue);
  EXPECT_EQ(t.At(3, 5).glyph, "☺");
  EXPECT_EQ(t.At(3, 7).glyph, "⌂");
  EXPECT_EQ(t.At(3, 7).sgr, "fg=38;2;255;255;85 bg=48;2;170;0;0");
  EXPECT_EQ(r.Render(fx.frame, 25, 80), "");
}

TEST(TermRenderer, MovingTheHighlightSendsOnlyTheChangedCells) {
  Fixture fx;
  fx.Paint(5, 3, 52, 0x70);
  TermRenderer r(ColourMode::k256);
  MiniTerm t(25, 80);
  t.Feed(r.Render(fx.frame, 25, 80));
  t.ClearWrites();
  fx.Paint(5, 3, 52, 0x17);
  fx.Paint(6, 3, 52, 0x70);
  std::string bytes = r.Render(fx.frame, 25, 80);
  t.Feed(bytes);
  ExpectShows(t, fx.frame, ColourMode::k256);
  int written = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int c = 1; c <= 80; ++c) {
      bool changed = (row == 5 || row == 6) && c >= 3 && c <= 52;
      EXPECT_EQ(t.At(row, c).writes, changed ? 1 : 0) << row << "," << c;
      written += t.At(row, c).writes;
    }
  }
  EXPECT_EQ(written, 100);
  // Two cursor moves and two colour changes on top of the 100 glyphs.
  EXPECT_LT(bytes.size(), 100u + 40u) << bytes;
}

TEST(TermRenderer, ScatteredChangesKeepTheTerminalExact) {
  // Gaps, row changes and colour changes in every combination the cursor
  // optimiser chooses between.
  Fixture fx;
  TermRenderer r(ColourMode::k16);
  MiniTerm t(30, 90);  // a bigger terminal: the screen sits at its top left
  t.Feed(r.Render(fx.frame, 30, 90));
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 50; ++round) {
    int changes = int(next(40));
    for (int i = 0; i < changes; ++i) {
      int row = int(next(25)) + 1, col = int(next(80)) + 1;
      uint8_t attr = next(3) == 0 ? uint8_t(next(256)) : 0x17;
      fx.screen.Set(row, col, Cell{uint8_t(next(256)), attr});
    }
    fx.frame.blinking = next(2);
    t.Feed(r.Render(fx.frame, 30, 90));
    ExpectShows(t, fx.frame, ColourMode::k16);
  }
}

TEST(TermRenderer, ColourMapping) {
  Screen screen(1, 1);
  Frame f;
  f.screen = &screen;
  auto looks = [&f](ColourMode m) { return AttributeLooks(f, m); };
  // Yellow on blue with the mode-set palette.
  EXPECT_EQ(SgrParams(looks(ColourMode::kTrue)[0x1E]), "0;38;2;255;255;85;48;2;0;0;170");
  EXPECT_EQ(SgrParams(looks(ColourMode::k256)[0x1E]), "0;38;5;227;48;5;19");
  EXPECT_EQ(SgrParams(looks(ColourMode::k16)[0x1E]), "0;93;44");
  EXPECT_EQ(SgrParams(looks(ColourMode::k16)[0x06]), "0;33;40");  // brown is ANSI yellow
  EXPECT_EQ(SgrParams(looks(ColourMode::k256)[0x06]), "0;38;5;130;48;5;16");

  // Blinking on: bright backgrounds blink over the dark ones; off: bright.
  f.blinking = true;
  EXPECT_EQ(SgrParams(looks(ColourMode::k16)[0x9F]), "0;5;97;44");
  f.blinking = false;
  EXPECT_EQ(SgrParams(looks(ColourMode::k16)[0x9F]), "0;97;104");

  // A palette register picks the colour: EGA value 20 is brown, 63 white.
  std::array<uint8_t, 17> pal = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63, 0};
  pal[1] = 20;
  f.egaPalette = &pal;
  f.vgaClass = false;
  EXPECT_EQ(IndexRgb(f, 1), (Rgb{0xAA, 0x55, 0x00}));
  // VGA-class: the register value indexes the DAC.
  std::array<std::array<uint8_t, 3>, 256> dac{};
  dac[20] = {63, 0, 31};
  f.dac = &dac;
  f.vgaClass = true;
  EXPECT_EQ(IndexRgb(f, 1), (Rgb{255, 0, 125}));
  EXPECT_EQ(SgrParams(looks(ColourMode::kTrue)[0x01]), "0;38;2;255;0;125;48;2;0;0;0");
}

TEST(TermRenderer, EgaColoursAndNearestTerminalColours) {
  EXPECT_EQ(EgaRgb(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(EgaRgb(1), (Rgb{0, 0, 0xAA}));
  EXPECT_EQ(EgaRgb(20), (Rgb{0xAA, 0x55, 0}));
  EXPECT_EQ(EgaRgb(56), (Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(EgaRgb(63), (Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(NearestXterm256(Rgb{255, 128, 0}), 208);
  EXPECT_EQ(NearestXterm256(Rgb{170, 85, 0}), 130);
  EXPECT_EQ(NearestXterm256(Rgb{0x55, 0x55, 0x55}), 240);  // the grey ramp is closer
  EXPECT_EQ(NearestXterm256(Rgb{255, 255, 255}), 231);
  EXPECT_EQ(NearestAnsi16(Rgb{0, 0, 0xAA}), 4);
  EXPECT_EQ(NearestAnsi16(Rgb{250, 90, 80}), 9);
}

// A monochrome look for a screen mostly in `window`, with a few cells of
// each other attribute.
std::array<CellLook, 256> MonoLooks(int window, std::initializer_list<int> others,
                                    bool blinking = true) {
  static Screen screen(25, 80);
  screen.Reset(25, 80);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) screen.Set(r, c, Cell{'x', uint8_t(window)});
  int c = 1;
  for (int a : others) {
    for (int i = 0; i < 3; ++i) screen.Set(1, c++, Cell{'x', uint8_t(a)});
  }
  Frame f;
  f.screen = &screen;
  f.blinking = blinking;
  return AttributeLooks(f, ColourMode::kMono);
}

TEST(TermRenderer, MonochromeTerminalUsesBoldUnderlineAndReverse) {
  auto looks = MonoLooks(0x07, {0x70, 0x01});
  EXPECT_EQ(SgrParams(looks[0x07]), "0");
  EXPECT_EQ(SgrParams(looks[0x0F]), "0;1");
  EXPECT_EQ(SgrParams(looks[0x01]), "0;4");
  EXPECT_EQ(SgrParams(looks[0x70]), "0;7");
  EXPECT_EQ(SgrParams(looks[0x87]), "0;5");
  // Blank only what a PC screen shows as nothing: the background's own
  // colour, black or dark grey on black. A bright letter on its dim colour
  // (ql3cfg's hot letters on the monochrome menu bar, 0x7F) shows.
  for (int a : {0x00, 0x08, 0x77, 0x88, 0x11}) EXPECT_TRUE(looks[size_t(a)].hidden) << a;
  for (int a : {0x07, 0x7F, 0x70, 0x0F, 0x87}) EXPECT_FALSE(looks[size_t(a)].hidden) << a;
  auto steady = MonoLooks(0x07, {0x70}, false);
  EXPECT_TRUE(steady[0xFF].hidden);
  EXPECT_FALSE(steady[0x80].hidden);  // black on dark grey
  EXPECT_FALSE(steady[0xF7].hidden);
}

// Every highlight bar on its window, and hot letters on their buttons, as
// the shipped colour sets and the menus have them: never the same look.
TEST(TermRenderer, MonochromeKeepsBarsAndHotLettersApart) {
  struct Pair {
    int window, tag, bar;
  } sets[] = {{31, 31, 91},  {15, 7, 31},    {47, 47, 78},   {63, 48, 79},  {79, 78, 31},
              {95, 94, 47},  {111, 110, 31}, {112, 112, 31}, {30, 30, 78},  {27, 27, 112},
              {10, 10, 47},  {14, 6, 96},    {31, 31, 112},  {48, 48, 31},  {116, 116, 31}};
  for (bool blinking : {true, false}) {
    for (const auto& s : sets) {
      auto looks = MonoLooks(s.window, {s.tag, s.bar}, blinking);
      EXPECT_NE(looks[size_t(s.tag)], looks[size_t(s.bar)]) << s.tag << " " << s.bar;
    }
    // Button faces and their hot letters, the factory menu among them.
    const std::pair<int, int> buttons[] = {{0x70, 0x74}, {0x30, 0x3E}, {0x1F, 0x1E}, {0x30, 0x31}};
    for (auto [face, hot] : buttons) {
      auto looks = MonoLooks(0x1F, {face, hot, face, face}, blinking);
      EXPECT_NE(looks[size_t(face)], looks[size_t(hot)]) << face << " " << hot;
    }
  }
}

TEST(TermRenderer, PointerInvertsTheCellUnderItAndMovesCleanly) {
  Fixture fx;
  fx.Text(4, 10, "xy", 0x1E);
  fx.frame.pointerVisible = true;
  fx.frame.pointerRow = 4;
  fx.frame.pointerCol = 10;
  TermRenderer r(ColourMode::k16);
  MiniTerm t(25, 80);
  t.Feed(r.Render(fx.frame, 25, 80));
  // AND 77FF, XOR 7700: the colours are inverted, the character stays.
  EXPECT_EQ(t.At(4, 10).glyph, "x");
  EXPECT_EQ(t.At(4, 10).sgr, ExpectedSgr(fx.frame, ColourMode::k16, 0x61));
  // A pointer made of a character in a colour.
  t.ClearWrites();
  fx.frame.pointerCol = 11;
  fx.frame.pointerAnd = 0x0000;
  fx.frame.pointerXor = 0x4F18;
  t.Feed(r.Render(fx.frame, 25, 80));
  EXPECT_EQ(t.At(4, 10).sgr, ExpectedSgr(fx.frame, ColourMode::k16, 0x1E));
  EXPECT_EQ(t.At(4, 11).glyph, "↑");
  EXPECT_EQ(t.At(4, 11).sgr, ExpectedSgr(fx.frame, ColourMode::k16, 0x4F));
  int written = 0;
  for (auto& c : t.grid) written += c.writes;
  EXPECT_EQ(written, 2);
  // Hidden pointer: the cell comes back.
  fx.frame.pointerVisible = false;
  t.Feed(r.Render(fx.frame, 25, 80));
  EXPECT_EQ(t.At(4, 11).glyph, "y");
}

TEST(TermRenderer, TextCursorPositionVisibilityAndShape) {
  Fixture fx;
  TermRenderer r(ColourMode::kTrue);
  MiniTerm t(25, 80);
  fx.frame.cursorVisible = true;
  fx.frame.cursorRow = 7;
  fx.frame.cursorCol = 33;
  fx.frame.cursorStart = 6;
  fx.frame.cursorEnd = 7;
  t.Feed(r.Render(fx.frame, 25, 80));
  EXPECT_TRUE(t.cursorOn);
  EXPECT_EQ(t.shape, 4);  // underline: overwrite mode
  EXPECT_EQ(t.row, 7);
  EXPECT_EQ(t.col, 33);
  fx.frame.cursorStart = 3;  // insert mode: 5 scan lines, a block
  fx.frame.cursorCol = 34;
  t.Feed(r.Render(fx.frame, 25, 80));
  EXPECT_EQ(t.shape, 2);
  EXPECT_EQ(t.col, 34);
  fx.frame.cursorStart = 12;  // monochrome overwrite 12-13, insert 6-13
  fx.frame.cursorEnd = 13;
  EXPECT_EQ(r.Render(fx.frame, 25, 80), "\x1b[4 q");
  fx.frame.cursorStart = 6;
  EXPECT_EQ(r.Render(fx.frame, 25, 80), "\x1b[2 q");
  fx.frame.cursorVisible = false;
  t.Feed(r.Render(fx.frame, 25, 80));
  EXPECT_FALSE(t.cursorOn);
  // Cells change while the cursor is shown: it is hidden during the drawing.
  fx.frame.cursorVisible = true;
  r.Render(fx.frame, 25, 80);
  fx.Text(1, 1, "Q", 0x17);
  std::string bytes = r.Render(fx.frame, 25, 80);
  EXPECT_EQ(bytes.rfind("\x1b[?25l", 0), 0u) << bytes;
  EXPECT_NE(bytes.find("\x1b[?25h"), std::string::npos);
}

TEST(TermRenderer, SmallTerminalShowsANoticeThenTheWholeScreen) {
  Fixture fx;
  TermRenderer r(ColourMode::kTrue);
  MiniTerm t(24, 80);
  std::string bytes = r.Render(fx.frame, 24, 80);
  t.Feed(bytes);
  EXPECT_NE(bytes.find("Please enlarge the terminal to 80x25 (now 80x24)"), std::string::npos);
  EXPECT_EQ(t.At(1, 1).glyph, "P");
  EXPECT_EQ(t.At(2, 1).glyph, " ");
  EXPECT_EQ(r.Render(fx.frame, 24, 80), "");  // shown once, not on every frame
  fx.frame.sizeKey = 'Z';  // a program that can shrink its screen says how
  EXPECT_NE(r.Render(fx.frame, 24, 80).find("(now 80x24); Z changes the screen size"),
            std::string::npos);
  MiniTerm narrow(30, 20);
  narrow.Feed(r.Render(fx.frame, 30, 20));
  EXPECT_EQ(narrow.At(1, 20).glyph, "t");  // cut to the width
  MiniTerm big(25, 80);
  big.Feed(r.Render(fx.frame, 25, 80));
  ExpectShows(big, fx.frame, ColourMode::kTrue);
}

TEST(TermRenderer, InvalidateRedrawsEverything) {
  Fixture fx;
  TermRenderer r(ColourMode::k256);
  r.Render(fx.frame, 25, 80);
  r.Invalidate();
  MiniTerm t(25, 80);
  t.Feed(r.Render(fx.frame, 25, 80));
  ExpectShows(t, fx.frame, ColourMode::k256);
}

}  // namespace
}  // namespace ql3
