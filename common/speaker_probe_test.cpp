/*
 * Builds small fake host trees in a temporary directory (plain files, directories and Unix sockets
 * at the places AudioPlaces points to), then checks that AudioOutputExists finds each real
 * playback device or server socket and ignores capture devices, plain files and JACK client
 * leftovers. Each case is checked twice: once as laid out, and once with pulseServer set, which
 * must always report an output.
 */
#include "speaker_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace ql3 {
namespace {

// A listening-style socket file at `path`, as a sound server leaves one.
void MakeSocket(const std::string& path) {
  // bind creates the socket file but not its directories, so the parent path has to exist first.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path must hold the path and its closing zero; a longer temporary path fails here instead
  // of being cut short.
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  // The file bind leaves stays after close, and a stat of it is all the probe looks at.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
  close(fd);
}

TEST(AudioOutputProbe, FindsDevicesAndServersButNotTheirLeftovers) {
  struct Case {
    const char* what;
    std::vector<std::string> files, dirs, sockets;
    bool found;
  };
  const Case cases[] = {
      {"nothing at all", {}, {}, {}, false},
      {"a sound card's control and capture only", {"dev/snd/controlC0", "dev/snd/pcmC0D0c"}, {}, {}, false},
      {"an ALSA playback device", {"dev/snd/pcmC0D0p"}, {}, {}, true},
      {"OSS", {"dev/dsp"}, {}, {}, true},
      {"a PulseAudio socket", {}, {}, {"run/pulse/native"}, true},
      {"a plain file where the socket would be", {"run/pulse/native"}, {}, {}, false},
      {"a PipeWire socket", {}, {}, {"run/pipewire-0"}, true},
      {"a JACK client's database", {}, {"shm/jack_db-0"}, {}, false},
      {"a JACK server", {}, {}, {"shm/jack_default_0_0"}, true},
      {"an older JACK server", {}, {}, {"shm/jack-0/default/jack_0"}, true},
  };
  for (const Case& c : cases) {
    testing::TempDir t;
    for (const auto& d : c.dirs) t.Mkdir(d);
    for (const auto& f : c.files) {
      std::filesystem::create_directories(std::filesystem::path(t.Path(f)).parent_path());
      t.Write(f, "");
    }
    for (const auto& s : c.sockets) MakeSocket(t.Path(s));
    // runtimeDir is "run", so the case paths run/pulse/native and run/pipewire-0 land where the
    // probe looks.
    AudioPlaces where{t.Path("dev"), t.Path("shm"), t.Path("run"), false};
    EXPECT_EQ(AudioOutputExists(where), c.found) << c.what;
    where.pulseServer = true;  // PULSE_SERVER names one elsewhere
    EXPECT_TRUE(AudioOutputExists(where)) << c.what;
  }
}

}  // namespace
}  // namespace ql3
