// Whether the host has somewhere to play sound, found without loading any
// audio library: a run on a machine without sound never maps one.
#pragma once

#include <string>

namespace ql3 {

// The places an audio output shows itself.
struct AudioPlaces {
  std::string dev = "/dev";     // ALSA's snd/pcmC*D*p, OSS's dsp
  std::string shm = "/dev/shm";  // a JACK server's socket
  std::string runtimeDir;        // the user's run-time directory: pulse/native, pipewire-0
  bool pulseServer = false;      // PULSE_SERVER names a sound server
  // XDG_RUNTIME_DIR (else /run/user/UID) and PULSE_SERVER.
  static AudioPlaces FromEnvironment();
};

// True when a playback device the user may open, or a sound server's
// socket, exists. A few file-system looks; no library is loaded.
bool AudioOutputExists(const AudioPlaces& where);

}  // namespace ql3
