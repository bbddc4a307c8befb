// The speaker's wave as a listener hears it: the device timeline, and the
// WAV file rendered on the headless console for the tunes and the closing
// sweep.
#include "speaker_wave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "headless.h"
#include "music.h"
#include "dialogs.h"

namespace ql3 {
namespace {

// A stretch of sound: where it starts, its length and the sample positions
// where the wave changes sign.
struct Burst {
  size_t start = 0, length = 0;
  std::vector<size_t> flips;
  // Half periods between the first and the last sign change.
  double Hz(int rate) const {
    if (flips.size() < 2) return 0;
    return double(flips.size() - 1) / 2.0 * rate / double(flips.back() - flips.front());
  }
};

std::vector<Burst> Bursts(const std::vector<int16_t>& s) {
  std::vector<Burst> out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 0) continue;
    if (i == 0 || s[i - 1] == 0) out.push_back(Burst{i, 0, {}});
    Burst& b = out.back();
    b.length = i - b.start + 1;
    if (i > b.start && (s[i - 1] > 0) != (s[i] > 0)) b.flips.push_back(i);
  }
  return out;
}

std::vector<int16_t> WavSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> out;
  for (size_t i = 44; i + 1 < b.size(); i += 2)
    out.push_back(int16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8));
  return out;
}

TEST(SpeakerTimeline, ChangesAreHeardAtTheirOwnSamplesAFixedDelayLater) {
  const int rate = 48000;
  SpeakerTimeline t(rate, 256);
  t.Push(1000, true, 1193);  // 1000.15 Hz
  t.Push(101000, false, 1193);
  std::vector<int16_t> all;
  int16_t buf[256];
  for (int k = 0; k < 40; ++k) {
    t.Render(int64_t(k * 256 * 1e6 / rate), buf, 256);
    all.insert(all.end(), buf, buf + 256);
  }
  auto bursts = Bursts(all);
  ASSERT_EQ(bursts.size(), 1u);
  // Sample i of the first call is heard for the time i / rate - 2 buffers.
  EXPECT_NEAR(double(bursts[0].start), (1000e-6 * rate) + 512, 1.0);
  EXPECT_NEAR(double(bursts[0].length), 0.1 * rate, 1.0);
  EXPECT_NEAR(bursts[0].Hz(rate), 1000.15, 10.0);
  EXPECT_TRUE(t.Quiet());
}

// A device that asks for four buffers at once every 21 ms: the tone still
// lasts its 100 ms to the sample, at its own pitch.
TEST(SpeakerTimeline, CallbacksInBurstsKeepTheTiming) {
  const int rate = 48000;
  SpeakerTimeline t(rate, 256);
  t.Push(30000, true, 2386);  // 500.08 Hz
  t.Push(130000, false, 2386);
  t.Push(150000, true, 1193);
  t.Push(170000, false, 1193);
  std::vector<int16_t> all;
  int16_t buf[256];
  for (int burst = 0; burst < 15; ++burst) {
    int64_t now = int64_t(burst * 4 * 256 * 1e6 / rate) + 1000 * (burst % 3);  // and some jitter
    for (int k = 0; k < 4; ++k) {
      t.Render(now, buf, 256);
      all.insert(all.end(), buf, buf + 256);
    }
  }
  auto bursts = Bursts(all);
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_NEAR(double(bursts[0].length), 0.1 * rate, 1.0);
  EXPECT_NEAR(bursts[0].Hz(rate), 500.08, 5.0);
  EXPECT_NEAR(double(bursts[1].start - bursts[0].start), 0.12 * rate, 1.0);
  EXPECT_NEAR(double(bursts[1].length), 0.02 * rate, 1.0);
}

TEST(SpeakerTimeline, AFullQueueStillEndsInTheLastChange) {
  SpeakerTimeline t(8000, 64);
  for (size_t i = 0; i < SpeakerTimeline::kCapacity + 10; ++i)
    t.Push(0, i % 2 == 0, uint16_t(100 + i));
  t.Push(0, true, 1000);
  int16_t buf[64];
  t.Render(1'000'000, buf, 64);
  EXPECT_FALSE(t.Quiet());
  EXPECT_NE(buf[63], 0);
  EXPECT_TRUE(t.Push(1'000'000, false, 1000));
  t.Render(2'000'000, buf, 64);
  EXPECT_TRUE(t.Quiet());
  EXPECT_EQ(buf[63], 0);
}

class WavRender : public ::testing::Test {
 protected:
  // Runs `play` on a headless console whose speaker writes a WAV file.
  template <typename F>
  std::vector<int16_t> Render(int rate, F play) {
    std::string path = ::testing::TempDir() + "/ql3wave" + std::to_string(getpid()) + ".wav";
    {
      Console con(std::make_unique<HeadlessBackend>());
      con.SetSpeakerSink(MakeWavSpeaker(path, rate));
      con.Pause(1);
      play(con);
      con.Pause(1);
    }
    auto s = WavSamples(path);
    std::remove(path.c_str());
    return s;
  }
};

TEST_F(WavRender, TuneNotesAtTheirPitchAndLength) {
  const int rate = 22050;
  auto s = Render(rate, [](Console& con) {
    MusicState st;
    PlayMusic(con, "T140MNO3L4CDE", st);
  });
  auto b = Bursts(s);
  ASSERT_EQ(b.size(), 3u);
  const double unit = 1.0 / 18.2065 / 54;  // seconds
  const double hz[3] = {523, 587, 659};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(b[i].Hz(rate), hz[i], hz[i] / 100) << i;
    EXPECT_NEAR(double(b[i].length) / rate, 383 * unit, 0.001) << i;
    if (i == 0) continue;
    EXPECT_NEAR(double(b[i].start - b[i - 1].start) / rate, 438 * unit, 0.001) << i;
  }
}

TEST_F(WavRender, ClosingSoundSweepsFrom2000DownTo100Hz) {
  const int rate = 96000;
  auto s = Render(rate, [](Console& con) { ClosingSound(con); });
  auto b = Bursts(s);
  ASSERT_EQ(b.size(), 1u);
  const auto& f = b[0].flips;
  ASSERT_GT(f.size(), 40u);
  auto halfPeriodHz = [&](size_t k) { return rate / 2.0 / double(f[k + 1] - f[k]); };
  double first = 0;
  for (size_t k = 0; k < 10; ++k) first += halfPeriodHz(k) / 10;
  EXPECT_NEAR(first, 1990, 40);
  // The last whole half period, sounding from about 120 down to 100 Hz.
  EXPECT_NEAR(halfPeriodHz(f.size() - 2), 110, 15);
  // Falling all the way: each tenth of the sweep is lower than the one before.
  double previous = 1e9;
  for (size_t part = 0; part < 10; ++part) {
    size_t from = b[0].start + part * b[0].length / 10, to = from + b[0].length / 10;
    size_t flips = 0;
    for (size_t x : f) flips += x >= from && x < to;
    double hz = double(flips) / 2.0 * rate / double(to - from);
    EXPECT_LT(hz, previous) << part;
    previous = hz;
  }
}

}  // namespace
}  // namespace ql3
