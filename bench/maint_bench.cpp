// ql3maint: start-up to the first list on two 1200-tagline files, bytes
// per keystroke, and the bulk operations on full windows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "config.h"
#include "headless.h"
#include "maint.h"
#include "keystroke_bytes.h"
#include "term_render.h"

namespace {

namespace fs = std::filesystem;
using namespace ql3;

// Word index (i*7)%6 cycles through all six words, and because 1201 is prime, (i*7919)%1201 gives
// a different number for each i from 1 to 1200; i = 1 gives "Zebra tagline number 713".
std::string Line(int i) {
  // Varied texts, so the sorts have work to do.
  static const char* kWords[] = {"apple", "Zebra", "...dots", "\x90" "clair", "42 things", "banana"};
  return std::string(kWords[(i * 7) % 6]) + " tagline number " + std::to_string((i * 7919) % 1201);
}

// The home is built once per process, since the static is set by the lambda's single run; the
// current directory and the QL3 and QL3_FREEMEM variables are set again on every call.
const std::string& MaintHome() {
  static std::string dir = [] {
    std::string d = (fs::temp_directory_path() / ("ql3maint-bench-" + std::to_string(getpid()))).string();
    fs::create_directories(d);
    ConfigRecord cfg;
    PackageConfig(cfg);
    cfg.ProgramParams[kSoundEffects] = 0;
    cfg.ProgramParams[kMenuFlash] = 0;
    WriteConfigImage(d + "/QL30.CFG", NewConfigImage(cfg));
    for (const char* name : {"/A.TAG", "/B.TAG"}) {
      std::ofstream out(d + name, std::ios::binary);
      // name + 1 skips the leading "/", so the first line reads "%A.TAG benchmark taglines".
      out << "%" << name + 1 << " benchmark taglines\r\n";
      for (int i = 1; i <= 1200; ++i) out << Line(i) << "\r\n";
    }
    return d;
  }();
  fs::current_path(dir);
  setenv("QL3", dir.c_str(), 1);
  setenv("QL3_FREEMEM", "500000", 1);
  return dir;
}

// Start-up, the picker, "a" for A.TAG, and `downs` Downs.
std::unique_ptr<Console> RunMaint(HeadlessBackend*& hb, int downs) {
  // Every key is queued before the program starts; "a" picks A.TAG, then the Downs follow.
  MaintHome();
  // The console owns this backend, so `hb` is valid only while the returned console lives; the
  // next call repoints it.
  hb = new HeadlessBackend;
  auto con = std::make_unique<Console>(std::unique_ptr<Backend>(hb));
  hb->Keys("a");
  for (int i = 0; i < downs; ++i) hb->Key(key::kDown);
  Maint m(*con);
  // The run ends when the queued keys run out, and ScriptExhausted is swallowed so the console
  // keeps the last screen.
  try {
    RunMaintenance(m, {});
  } catch (const ScriptExhausted&) {
  }
  return con;
}

void BM_MaintStartToFirstList(benchmark::State& state) {
  HeadlessBackend* hb = nullptr;
  for (auto _ : state) {
    auto con = RunMaint(hb, 0);
    // Reading a cell of the list row keeps the run's result in use.
    benchmark::DoNotOptimize(con->ReadChar(4, 28));
  }
}
BENCHMARK(BM_MaintStartToFirstList)->Unit(benchmark::kMillisecond);

void BM_MaintBytesPerKeystroke(benchmark::State& state) {
  HeadlessBackend* hb = nullptr;
  // Three separate runs, with 0, 1 and 2 Downs; each frame's screen pointer is set to a copy held
  // here, so the frame reads a screen this function owns.
  auto first = RunMaint(hb, 0);
  Frame f1 = hb->LastFrame();
  Screen s1 = first->screen();
  f1.screen = &s1;
  auto second = RunMaint(hb, 1);
  Frame f2 = hb->LastFrame();
  Screen s2 = second->screen();
  f2.screen = &s2;
  auto third = RunMaint(hb, 2);
  Frame f3 = hb->LastFrame();
  Screen s3 = third->screen();
  f3.screen = &s3;
  // The first Down re-sends the list colour the full frame did not end on.
  ReportKeystrokeBytes(state, f1, f2, f3);
}
BENCHMARK(BM_MaintBytesPerKeystroke);

TagWindow Full(int n, bool marked) {
  TagWindow w;
  for (int i = 1; i <= n; ++i) w.Append(Line(i));
  if (marked) MarkAll(w);
  return w;
}

// The 10-line target is rebuilt inside the timed loop, so its construction is part of each
// measurement.
void BM_CopyMarked1200(benchmark::State& state) {
  TagWindow src = Full(1200, true);
  for (auto _ : state) {
    TagWindow dst = Full(10, false);
    benchmark::DoNotOptimize(CopyMarked(src, dst));
  }
}
BENCHMARK(BM_CopyMarked1200)->Unit(benchmark::kMicrosecond);

void BM_DeleteMarked1200Of1210(benchmark::State& state) {
  TagWindow base = Full(1210, false);
  for (int i = 1; i <= 1200; ++i) base.SetMark(i, true);
  base.markCount = 1200;
  for (auto _ : state) {
    state.PauseTiming();
    // The copy and view are made while timing is paused, so each pass starts from the same state
    // and only DeleteMarked is timed.
    TagWindow w = base;
    ListView v{600, 590, 19};
    state.ResumeTiming();
    DeleteMarked(w, v);
  }
}
BENCHMARK(BM_DeleteMarked1200Of1210)->Unit(benchmark::kMicrosecond);

void BM_Sort1210(benchmark::State& state) {
  TagWindow base = Full(1210, false);
  // Argument 0 runs StandardSort and 1 runs SmartSort; the label names which one ran.
  bool smart = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    TagWindow w = base;
    ListView v{600, 590, 19};
    state.ResumeTiming();
    if (smart)
      SmartSort(w, v);
    else
      StandardSort(w, v);
  }
  state.SetLabel(smart ? "smart" : "standard");
}
BENCHMARK(BM_Sort1210)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MarkDuplicates1210(benchmark::State& state) {
  // Both windows hold the same 1210 lines, so every line of `w` also occurs in `other`.
  TagWindow other = Full(1210, false);
  TagWindow base = Full(1210, false);
  for (auto _ : state) {
    state.PauseTiming();
    TagWindow w = base;
    state.ResumeTiming();
    benchmark::DoNotOptimize(MarkDuplicates(w, other));
  }
}
BENCHMARK(BM_MarkDuplicates1210)->Unit(benchmark::kMicrosecond);

// A whole command from its key to the redrawn screen: start-up with A.TAG
// loaded, then 20 presses of the key, against start-up alone; the counter
// is the time of one press. Sorting redraws the list and the status line.
double RunKeys(int key, int presses) {
  MaintHome();
  auto* hb = new HeadlessBackend;
  Console con{std::unique_ptr<Backend>(hb)};
  hb->Keys("a");
  for (int i = 0; i < presses; ++i) hb->Key(key);
  Maint m(con);
  // The clock starts before start-up, so the time includes start-up and the loading of A.TAG.
  auto start = std::chrono::steady_clock::now();
  try {
    RunMaintenance(m, {});
  } catch (const ScriptExhausted&) {
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_MaintKeyToScreen(benchmark::State& state) {
  const int key = int(state.range(0));
  constexpr int kPresses = 20;
  // The minimum of each run over all iterations is kept, so the first pass always replaces 1e9.
  double base = 1e9, withKeys = 1e9;
  for (auto _ : state) {
    base = std::min(base, RunKeys(key, 0));
    withKeys = std::min(withKeys, RunKeys(key, kPresses));
  }
  // Start-up cancels out; for example, base 40 ms and 100 ms with keys give (100 - 40) / 20 = 3 ms
  // per key.
  state.counters["ms_per_key"] = (withKeys - base) / kPresses;
  // A fixed figure of about 54.9 ms, reported beside ms_per_key for comparison.
  state.counters["tick_ms"] = 1000.0 / 18.2065;
  state.SetLabel(std::string(1, char(key)));
}
BENCHMARK(BM_MaintKeyToScreen)->Arg('O')->Arg('S')->Arg('R')->Unit(benchmark::kMillisecond);

}  // namespace
