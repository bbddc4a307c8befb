// Bytes a keystroke costs on the terminal: the renderer's output for a
// program's first full frame, the frame after one Down and the one after
// the next Down, reported as benchmark counters.
#pragma once

#include <benchmark/benchmark.h>

#include "term_render.h"

namespace ql3 {

inline void ReportKeystrokeBytes(benchmark::State& state, const Frame& first, const Frame& down,
                                 const Frame& nextDown) {
  size_t full = 0, step = 0, again = 0;
  for (auto _ : state) {
    TermRenderer r(ColourMode::kTrue);
    full = r.Render(first, 25, 80).size();
    step = r.Render(down, 25, 80).size();
    again = r.Render(nextDown, 25, 80).size();
  }
  state.counters["full_frame_bytes"] = double(full);
  state.counters["down_key_bytes"] = double(step);
  state.counters["next_down_bytes"] = double(again);
}

}  // namespace ql3
