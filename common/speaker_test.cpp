/*
 * Drives a headless Console with QL3_SPEAKER_WAV set, reads the WAV file back and checks its
 * format and the tone's start, length and pitch. It also checks that sound turned off, or a WAV
 * path that cannot be created, yields no speaker.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console.h"
#include "headless.h"

namespace ql3 {
namespace {

struct Wav {
  uint32_t rate = 0;
  uint16_t channels = 0, bits = 0;
  std::vector<int16_t> samples;
};

// Reads the whole file and takes little-endian fields from fixed offsets of the 44-byte header:
// the sizes at 4 and 40, channels at 22, rate at 24, bits at 34, then 16-bit samples from 44.
Wav ReadWav(const std::string& path) {
  Wav w;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return w;
  std::vector<uint8_t> b;
  int c;
  while ((c = std::fgetc(f)) != EOF) b.push_back(uint8_t(c));
  std::fclose(f);
  // A missing or short file gives rate 0, which the ASSERT on the rate stops at.
  if (b.size() < 44) return w;
  auto u32 = [&](size_t i) { return uint32_t(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | b[i + 3] << 24); };
  auto u16 = [&](size_t i) { return uint16_t(b[i] | b[i + 1] << 8); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), b.size() - 8);
  EXPECT_EQ(u32(40), b.size() - 44);
  w.channels = u16(22);
  w.rate = u32(24);
  w.bits = u16(34);
  for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(int16_t(u16(i)));
  return w;
}

// A timed tone of 1000 Hz for 18 ticks: about a second of a square wave at
// 1193180 / (1190000 / 1000) Hz, then silence.
TEST(SpeakerTest, WavFileHoldsTheToneAtItsPitchAndLength) {
  std::string path = ::testing::TempDir() + "/tone" + std::to_string(getpid()) + ".wav";
  setenv("QL3_SPEAKER_WAV", path.c_str(), 1);
  {
    Console con(std::make_unique<HeadlessBackend>());
    con.Pause(3);
    con.TimedTone(1000, 18);
    con.Pause(2);
    con.SpeakerGate(false);
  }
  unsetenv("QL3_SPEAKER_WAV");
  Wav w = ReadWav(path);
  std::remove(path.c_str());
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  ASSERT_EQ(w.rate, 22050u);
  size_t first = 0, last = 0, crossings = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    if (w.samples[i] == 0) continue;
    if (first == 0) first = i;
    last = i;
    // Only sign changes between two nonzero samples count, so the silence before and after the
    // tone adds none.
    if (i > 0 && w.samples[i - 1] != 0 && (w.samples[i - 1] > 0) != (w.samples[i] > 0))
      ++crossings;
  }
  // At 18.2065 ticks a second, 18 ticks is about 0.989 s and the 3-tick pause about 0.165 s.
  double seconds = double(last - first + 1) / w.rate;
  EXPECT_NEAR(seconds, 18 / 18.2065, 0.01);
  EXPECT_NEAR(double(first) / w.rate, 3 / 18.2065, 0.01);
  // Each cycle changes sign twice; the expected pitch is 1193180 / 1190, about 1002.7 Hz.
  double hz = double(crossings) / 2 / seconds;
  EXPECT_NEAR(hz, 1193180.0 / 1190, 5.0);
}

TEST(SpeakerTest, NoWavFileMeansSilence) {
  unsetenv("QL3_SPEAKER_WAV");
  setenv("QL3_SOUND", "off", 1);  // else the audio device, when the build has one
  EXPECT_EQ(MakeSpeakerFromEnvironment(), nullptr);
  unsetenv("QL3_SOUND");
  // The directory does not exist, so the file cannot be created and no sink is made.
  EXPECT_EQ(MakeWavSpeaker("/nonexistent-dir/x.wav"), nullptr);
}

}  // namespace
}  // namespace ql3
