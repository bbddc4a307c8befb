// The audio device sink on a host that may have no card and no sound server:
// the program goes on, and the audio libraries' complaints never reach
// stderr (which is the terminal while a program runs).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "console.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

TEST(DeviceSpeaker, OpensAndClosesWithoutAWordOnStderr) {
  std::string path = ::testing::TempDir() + "/ql3stderr" + std::to_string(getpid());
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  ASSERT_GE(saved, 0);
  ASSERT_NE(std::freopen(path.c_str(), "w", stderr), nullptr);
  bool built = false;
  {
    auto sink = MakeDeviceSpeaker();
    built = sink != nullptr;
    // The gate stays closed: a test run never makes a sound on a real card.
    if (built) sink->Change(0, false, 1193);
  }  // the device is closed before the sink is gone
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::ifstream in(path);
  std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  if (!built) GTEST_SKIP() << "this build has no audio library";
  EXPECT_EQ(said, "");
}

// A run that makes no sound never loads the audio libraries.
TEST(DeviceSpeaker, NothingIsLoadedBeforeTheFirstSound) {
  auto sink = MakeDeviceSpeaker();
  if (sink) sink->Change(0, false, 1193);
  std::ifstream maps("/proc/self/maps");
  std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("libportaudio"), std::string::npos);
  EXPECT_EQ(all.find("libasound"), std::string::npos);
}

// On a host without an audio output (no device, no sound server) a sound
// loads nothing either: the sink knows it without the library.
TEST(DeviceSpeaker, WithoutAnAudioOutputASoundLoadsNothing) {
  testing::TempDir none;
  auto sink = MakeDeviceSpeaker(AudioPlaces{none.Path("dev"), none.Path("shm"), none.Path("run"), false});
  if (!sink) GTEST_SKIP() << "this build has no audio library";
  sink->Change(0, true, 1193);
  sink->Change(1000, false, 1193);
  std::ifstream maps("/proc/self/maps");
  std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("libportaudio"), std::string::npos);
}

TEST(DeviceSpeaker, SoundOffMeansSilence) {
  unsetenv("QL3_SPEAKER_WAV");
  setenv("QL3_SOUND", "off", 1);
  EXPECT_EQ(MakeSpeakerFromEnvironment(), nullptr);
  unsetenv("QL3_SOUND");
}

}  // namespace
}  // namespace ql3
