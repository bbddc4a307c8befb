// The audio output probe: file-system looks only.
#include "speaker_probe.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace ql3 {

namespace {

bool Writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool IsSocket(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// The first entry of `dir` for which `wanted` holds.
template <typename Pred>
bool AnyEntry(const std::string& dir, Pred wanted) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return false;
  bool found = false;
  while (!found) {
    dirent* e = ::readdir(d);
    if (e == nullptr) break;
    found = wanted(std::string_view(e->d_name));
  }
  ::closedir(d);
  return found;
}

// ALSA names its playback devices pcmC<card>D<device>p.
bool AlsaPlayback(const std::string& snd) {
  return AnyEntry(snd, [&](std::string_view name) {
    return name.size() > 5 && name.substr(0, 4) == "pcmC" && name.back() == 'p' &&
           Writable(snd + "/" + std::string(name));
  });
}

}  // namespace

AudioPlaces AudioPlaces::FromEnvironment() {
  AudioPlaces p;
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  p.runtimeDir = run != nullptr && *run != '\0' ? run : "/run/user/" + std::to_string(::getuid());
  const char* pulse = std::getenv("PULSE_SERVER");
  p.pulseServer = pulse != nullptr && *pulse != '\0';
  return p;
}

bool AudioOutputExists(const AudioPlaces& where) {
  if (where.pulseServer) return true;
  if (IsSocket(where.runtimeDir + "/pulse/native") || IsSocket(where.runtimeDir + "/pipewire-0"))
    return true;
  if (AlsaPlayback(where.dev + "/snd") || Writable(where.dev + "/dsp")) return true;
  // A JACK server's socket: jack_<server>_<uid>_0, or jack-<uid>/default/jack_0
  // (a jack_db-* directory is left by clients and says nothing).
  return AnyEntry(where.shm, [&](std::string_view name) {
    if (name.substr(0, 4) != "jack") return false;
    std::string path = where.shm + "/" + std::string(name);
    return IsSocket(path) || IsSocket(path + "/default/jack_0");
  });
}

}  // namespace ql3
