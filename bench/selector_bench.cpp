// The selector on a 1200-tagline file: start-up to the first full frame, a
// scripted pick end to end, and what the terminal is sent per keystroke.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config.h"
#include "headless.h"
#include "selector.h"
#include "keystroke_bytes.h"
#include "term_render.h"

namespace {

namespace fs = std::filesystem;
using namespace ql3;

// A home with 1200 taglines, made once.
const std::string& BenchHome() {
  static std::string dir = [] {
    std::string d = (fs::temp_directory_path() / ("ql3-bench-" + std::to_string(getpid()))).string();
    fs::create_directories(d);
    ConfigRecord cfg;
    PackageConfig(cfg);
    cfg.ProgramParams[kSoundEffects] = 0;
    cfg.ProgramParams[kMenuFlash] = 0;
    cfg.ProgramParams[kSendOffEffect] = 0;
    WriteConfigImage(d + "/QL30.CFG", NewConfigImage(cfg));
    std::ofstream out(d + "/QL.TAG", std::ios::binary);
    out << "%Benchmark taglines\r\n";
    for (int i = 1; i <= 1200; ++i)
      out << "Tagline number " << i << " of the benchmark file, padded\r\n";
    return d;
  }();
  fs::current_path(dir);
  setenv("QL3", dir.c_str(), 1);
  setenv("QL3_FREEMEM", "500000", 1);
  return dir;
}

// Runs the selector until its script runs out; returns the console.
std::unique_ptr<Console> RunScript(HeadlessBackend*& hb, int downs, bool pick) {
  hb = new HeadlessBackend;
  auto con = std::make_unique<Console>(std::unique_ptr<Backend>(hb));
  for (int i = 0; i < downs; ++i) hb->Key(key::kDown);
  if (pick) hb->Key(key::kEnter);
  try {
    RunSelector(*con, {});
  } catch (const ScriptExhausted&) {
  }
  return con;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  BenchHome();
  HeadlessBackend* hb = nullptr;
  for (auto _ : state) {
    auto con = RunScript(hb, 0, false);
    benchmark::DoNotOptimize(con->ReadChar(4, 28));
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ScriptedPick(benchmark::State& state) {
  BenchHome();
  HeadlessBackend* hb = nullptr;
  for (auto _ : state) {
    auto con = RunScript(hb, 25, true);
    for (char d = '0'; d <= '9'; ++d) fs::remove(BenchHome() + "/QL" + d + ".REP");
  }
}
BENCHMARK(BM_ScriptedPick)->Unit(benchmark::kMillisecond);

// Bytes sent for the first full frame and for one Down.
void BM_BytesPerKeystroke(benchmark::State& state) {
  BenchHome();
  HeadlessBackend* hb = nullptr;
  auto first = RunScript(hb, 0, false);
  Frame f1 = hb->LastFrame();
  Screen s1 = first->screen();
  f1.screen = &s1;
  auto second = RunScript(hb, 1, false);
  Frame f2 = hb->LastFrame();
  Screen s2 = second->screen();
  f2.screen = &s2;
  auto third = RunScript(hb, 2, false);
  Frame f3 = hb->LastFrame();
  Screen s3 = third->screen();
  f3.screen = &s3;
  ReportKeystrokeBytes(state, f1, f2, f3);
}
BENCHMARK(BM_BytesPerKeystroke);

}  // namespace
