// What a console backend is: the host (a real terminal or the headless
// twin) that shows frames, delivers input, keeps time and sounds the speaker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console_types.h"
#include "speaker_probe.h"

namespace ql3 {

// A poll timeout: no time limit.
inline constexpr uint64_t kWaitForever = UINT64_MAX;

// The speaker as the hardware sees it: a gate and a divisor of 1193180 Hz.
class SpeakerSink {
 public:
  virtual ~SpeakerSink() = default;
  // Called whenever the gate or the divisor changes; time in microseconds
  // on the backend's clock.
  virtual void Change(uint64_t micros, bool gate, uint16_t divisor) = 0;
};

// Calls back a backend-independent sink: WAV writer, audio device or nothing.
// A WAV writer when QL3_SPEAKER_WAV names a file, else silence (nullptr)
// when QL3_SOUND is "off", else the audio device (MakeDeviceSpeaker).
std::unique_ptr<SpeakerSink> MakeSpeakerFromEnvironment();
// Renders the speaker into a mono 16-bit PCM WAV file; nullptr when the file
// cannot be created. The header is finished when the sink is destroyed.
std::unique_ptr<SpeakerSink> MakeWavSpeaker(const std::string& path, int sampleRate = 22050);
// The host's audio device; nullptr when the build has no audio library.
// At the first sound the sink looks for an audio output in `where` (see
// speaker_probe.h) and, only when there is one, loads the audio library
// and opens the device in the background; without one it stays silent.
std::unique_ptr<SpeakerSink> MakeDeviceSpeaker(const AudioPlaces& where = AudioPlaces::FromEnvironment());

class Backend {
 public:
  virtual ~Backend() = default;
  // Monotonic microseconds (the headless backend's clock is virtual).
  virtual uint64_t NowMicros() = 0;
  // Sleeps; the headless backend advances its virtual clock at once.
  virtual void SleepMicros(uint64_t us) = 0;
  // Local time of day now, in microseconds since midnight: where the tick
  // count starts, as the PC's count did. The headless clock starts at 0.
  virtual uint64_t MicrosSinceMidnight() { return 0; }
  // Shows the frame (sends only what changed).
  virtual void Present(const Frame& frame) = 0;
  // Waits at most timeoutMicros for input and appends what arrived.
  // A timeout of 0 only looks; kWaitForever waits for input or a signal
  // however long it takes. Never spins.
  virtual void Poll(uint64_t timeoutMicros, std::vector<InputEvent>& out) = 0;
  // The same for a pause the program times itself and input may cut short
  // (a timed message): the headless twin counts it as a sleep, not as
  // time spent waiting idle on its script.
  virtual void PausePoll(uint64_t timeoutMicros, std::vector<InputEvent>& out) {
    Poll(timeoutMicros, out);
  }
  // The rows the host can show (the terminal's height); 0 = unlimited.
  virtual int HostRows() { return 0; }
  // Asks the host for a screen of rows x cols (a terminal may refuse).
  virtual void RequestSize(int /*rows*/, int /*cols*/) {}
  virtual bool ColourHost() { return true; }
  virtual bool MousePresent() { return true; }
  virtual void Bell() {}
  // The speaker sink of this host; the console asks once, when it is made.
  virtual std::unique_ptr<SpeakerSink> MakeSpeaker() { return MakeSpeakerFromEnvironment(); }
};

}  // namespace ql3
