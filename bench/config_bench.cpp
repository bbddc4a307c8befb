// The colour editor's preview: redrawing it after a colour change, and what
// the terminal is sent for a colour change and for a palette change.
#include <benchmark/benchmark.h>

#include <memory>

#include "config.h"
#include "crayola.h"
#include "headless.h"
#include "term_render.h"

namespace {

using namespace ql3;

struct Preview {
  HeadlessBackend* hb = new HeadlessBackend;
  Console con{std::unique_ptr<Backend>(hb)};
  ConfigRecord cfg;
  std::array<int, kStyleCount + 1> style{};
  Preview() {
    FactoryConfig(cfg, true);
    for (int i = 1; i <= kStyleCount; ++i) style[size_t(i)] = cfg.Styles[1][size_t(i)];
    style[kFrameStyle] = 2;
    style[kUpArrowChar] = 24;
    style[kDownArrowChar] = 25;
    style[kTrackChar] = 176;
    style[kThumbChar] = 4;
  }
  // The frame shown now, with its own copies of the screen and palettes.
  struct Shot {
    Frame f;
    Screen s;
    std::array<uint8_t, 17> ega;
    std::array<std::array<uint8_t, 3>, 256> dac;
  };
  std::unique_ptr<Shot> Take() {
    con.Present();
    auto shot = std::make_unique<Shot>(Shot{hb->LastFrame(), con.screen(), {}, {}});
    if (shot->f.egaPalette) shot->ega = *shot->f.egaPalette;
    if (shot->f.dac) shot->dac = *shot->f.dac;
    shot->f.screen = &shot->s;
    shot->f.egaPalette = &shot->ega;
    shot->f.dac = &shot->dac;
    return shot;
  }
};

// A foreground step of the menu's hot letters: the preview redrawn and shown.
void BM_ColourChangeRedraw(benchmark::State& state) {
  Preview p;
  int v = 0;
  for (auto _ : state) {
    p.cfg.Colors[1][3] = int16_t(0x70 | (v++ & 15));
    DrawFauxQL(p.con, p.cfg, 1, p.style);
    p.con.Present();
  }
}
BENCHMARK(BM_ColourChangeRedraw)->Unit(benchmark::kMicrosecond);

// Bytes sent after a colour change of the hot letters and after a palette
// change of one screen colour, against the full preview.
void BM_ChangeBytes(benchmark::State& state) {
  Preview p;
  DrawFauxQL(p.con, p.cfg, 1, p.style);
  auto before = p.Take();
  p.cfg.Colors[1][3] = 0x75;
  DrawFauxQL(p.con, p.cfg, 1, p.style);
  auto recoloured = p.Take();
  p.con.SetDac(1, 20, 0, 42);  // screen colour 1 (the window's blue) redder
  auto repaletted = p.Take();
  size_t full = 0, colour = 0, palette = 0;
  for (auto _ : state) {
    TermRenderer r(ColourMode::kTrue);
    full = r.Render(before->f, 25, 80).size();
    colour = r.Render(recoloured->f, 25, 80).size();
    palette = r.Render(repaletted->f, 25, 80).size();
  }
  state.counters["full_frame_bytes"] = double(full);
  state.counters["colour_change_bytes"] = double(colour);
  state.counters["palette_change_bytes"] = double(palette);
}
BENCHMARK(BM_ChangeBytes);

}  // namespace
