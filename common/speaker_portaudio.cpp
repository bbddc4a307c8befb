// The speaker on the host's audio device, through PortAudio.
//
// Nothing of the audio system is touched until a sound is about to play:
// the first time the gate opens, a worker thread loads the PortAudio library
// (dlopen, so a silent run never maps it and the libraries behind it), opens
// the default output device and starts the stream; it stops the stream again
// after a few quiet seconds, so an idle program costs nothing. The program
// never waits on the audio system for long, even when it hangs, and its exit
// does not wait for the device to drain. The wave is made in the audio
// callback from the timeline of changes; the program only stamps and queues
// them. Audio libraries like to print to stderr when there is no card or no
// sound server: every call that may do so runs with stderr pointed at
// /dev/null, so nothing reaches the terminal.
#ifdef QL3_HAVE_PORTAUDIO

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <portaudio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

#include "console.h"
#include "speaker_probe.h"
#include "speaker_wave.h"

namespace ql3 {
namespace {

constexpr unsigned long kBufferFrames = 256;
constexpr int64_t kIdleMicros = 5'000'000;  // a quiet stream stops after this
constexpr auto kIdleCheck = std::chrono::milliseconds(500);
// How long the program's exit waits for the device to close. An audio
// system can hang (a JACK lock left behind by a killed client, say); the
// program never waits on it longer than this.
constexpr auto kExitWait = std::chrono::milliseconds(500);

int64_t SteadyMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// stderr pointed at /dev/null while the audio libraries are called, and
// pointed back by whichever thread comes first.
class QuietStderr {
 public:
  void Silence() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (abandoned_ || saved_ >= 0) return;
    std::fflush(stderr);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  void Restore() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  // The program goes on without the audio thread: stderr is its own again.
  void Abandon() {
    Restore();
    std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
  }

 private:
  std::mutex mutex_;
  int saved_ = -1;
  bool abandoned_ = false;
};

// The PortAudio calls the sink makes, found in the library once it is loaded.
struct PortAudioApi {
  decltype(&Pa_Initialize) Initialize = nullptr;
  decltype(&Pa_Terminate) Terminate = nullptr;
  decltype(&Pa_GetDefaultOutputDevice) GetDefaultOutputDevice = nullptr;
  decltype(&Pa_GetDeviceInfo) GetDeviceInfo = nullptr;
  decltype(&Pa_OpenStream) OpenStream = nullptr;
  decltype(&Pa_GetStreamInfo) GetStreamInfo = nullptr;
  decltype(&Pa_StartStream) StartStream = nullptr;
  decltype(&Pa_StopStream) StopStream = nullptr;
  decltype(&Pa_AbortStream) AbortStream = nullptr;
  decltype(&Pa_CloseStream) CloseStream = nullptr;
  decltype(&Pa_IsStreamActive) IsStreamActive = nullptr;

  // Loads the library (never unloaded: its threads may outlive a sink);
  // false when it or a call is missing.
  bool Load() {
    void* lib = ::dlopen("libportaudio.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) lib = ::dlopen("libportaudio.so", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    bool ok = true;
    auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
      ok = ok && fn != nullptr;
    };
    find(Initialize, "Pa_Initialize");
    find(Terminate, "Pa_Terminate");
    find(GetDefaultOutputDevice, "Pa_GetDefaultOutputDevice");
    find(GetDeviceInfo, "Pa_GetDeviceInfo");
    find(OpenStream, "Pa_OpenStream");
    find(GetStreamInfo, "Pa_GetStreamInfo");
    find(StartStream, "Pa_StartStream");
    find(StopStream, "Pa_StopStream");
    find(AbortStream, "Pa_AbortStream");
    find(CloseStream, "Pa_CloseStream");
    find(IsStreamActive, "Pa_IsStreamActive");
    return ok;
  }
};

// What the audio thread works on. The thread holds it too, so that it
// outlives an engine that had to leave the thread behind.
class AudioCore {
 public:
  // The program's side: queue the change, and ask for the stream when the
  // gate opens.
  void Change(bool gate, uint16_t divisor) {
    if (dead_.load(std::memory_order_acquire)) return;
    int64_t now = SteadyMicros();
    timeline_.Push(now, gate, divisor);
    if (!gate) return;
    std::lock_guard<std::mutex> lock(mutex_);
    lastSound_ = now;
    if (!running_) {
      wanted_ = true;
      wake_.notify_one();
    }
  }

  // Asks the thread to close the device; true when it has done so within
  // `wait`. Otherwise stderr is given back and the thread is left alone.
  bool Finish(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    quit_ = true;
    wake_.notify_one();
    if (wake_.wait_for(lock, wait, [this] { return finished_; })) return true;
    lock.unlock();
    stderr_.Abandon();
    return false;
  }

  void Run() {
    // Signals are for the program's thread (the terminal's handlers), and
    // the audio library's own threads inherit this mask.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    if (Open()) {
      Serve();
      LetTailPlay();
    }
    dead_.store(true, std::memory_order_release);
    Close();
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    wake_.notify_all();
  }

 private:
  static int Callback(const void*, void* output, unsigned long frames,
                      const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* user) {
    auto* self = static_cast<AudioCore*>(user);
    auto* out = static_cast<int16_t*>(output);
    self->timeline_.Render(SteadyMicros(), out, frames);
    if (self->channels_ == 2)  // the same sample to both sides, from the end backwards
      for (unsigned long i = frames; i-- > 0;) out[2 * i] = out[2 * i + 1] = out[i];
    return paContinue;
  }

  bool Open() {
    stderr_.Silence();
    bool ok = OpenQuietly();
    stderr_.Restore();
    return ok;
  }

  bool OpenQuietly() {
    if (!pa_.Load() || pa_.Initialize() != paNoError) return false;
    initialised_ = true;
    PaDeviceIndex dev = pa_.GetDefaultOutputDevice();
    const PaDeviceInfo* info = dev == paNoDevice ? nullptr : pa_.GetDeviceInfo(dev);
    if (info == nullptr || info->maxOutputChannels < 1) return false;
    PaStreamParameters out{};
    out.device = dev;
    out.sampleFormat = paInt16;
    out.suggestedLatency = std::max(info->defaultLowOutputLatency, 0.01);
    // Mono where the device takes it, else stereo; its own rate first.
    for (int channels : {1, 2}) {
      if (channels > info->maxOutputChannels) break;
      out.channelCount = channels;
      channels_ = channels;
      for (double rate : {info->defaultSampleRate, 48000.0, 44100.0}) {
        if (rate < 8000) continue;
        if (pa_.OpenStream(&stream_, nullptr, &out, rate, kBufferFrames, paNoFlag, &Callback,
                           this) != paNoError) {
          stream_ = nullptr;
          continue;
        }
        const PaStreamInfo* si = pa_.GetStreamInfo(stream_);
        timeline_.Configure(int(rate), kBufferFrames, si != nullptr ? si->outputLatency : 0.0);
        return true;
      }
    }
    return false;
  }

  // At the end nothing is left to play but the device's latency of the last
  // sound: the stream is aborted, not drained, so the exit does not wait.
  void Close() {
    stderr_.Silence();
    if (stream_ != nullptr) {
      if (pa_.IsStreamActive(stream_) == 1) pa_.AbortStream(stream_);
      pa_.CloseStream(stream_);
      stream_ = nullptr;
    }
    if (initialised_) pa_.Terminate();
    initialised_ = false;
    stderr_.Restore();
  }

  // Starts the stream when the gate opens, stops it when it has been quiet
  // for a while, until the program ends.
  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
      if (wanted_) {
        wanted_ = false;
        if (!running_) {
          running_ = true;
          lock.unlock();
          bool started = Switch(true);
          lock.lock();
          running_ = started;  // without a stream the program goes on silently
        }
      } else if (running_ && timeline_.Quiet() && SteadyMicros() - lastSound_ > kIdleMicros) {
        // A change after this point sees the stream stopped and asks again.
        running_ = false;
        lock.unlock();
        Switch(false);
        lock.lock();
      }
      if (quit_ || wanted_) continue;
      if (running_)
        wake_.wait_for(lock, kIdleCheck);
      else
        wake_.wait(lock, [this] { return quit_ || wanted_; });
    }
  }

  // The last sound's end may still wait in the timeline (the samples run a
  // device latency behind the program): a short, bounded wait for it.
  void LetTailPlay() {
    for (int i = 0; i < 30 && running_ && !timeline_.Quiet(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  bool Switch(bool on) {
    stderr_.Silence();
    PaError e = on ? pa_.StartStream(stream_) : pa_.StopStream(stream_);
    stderr_.Restore();
    return e == paNoError;
  }

  SpeakerTimeline timeline_{48000, kBufferFrames};
  QuietStderr stderr_;
  PortAudioApi pa_;
  PaStream* stream_ = nullptr;
  int channels_ = 1;
  bool initialised_ = false;
  std::atomic<bool> dead_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false, wanted_ = false, running_ = false, finished_ = false;
  int64_t lastSound_ = 0;
};

// One per process while any device sink lives.
class AudioEngine {
 public:
  AudioEngine() : core_(std::make_shared<AudioCore>()) {
    worker_ = std::thread([core = core_] { core->Run(); });
  }
  ~AudioEngine() {
    if (core_->Finish(kExitWait))
      worker_.join();
    else
      worker_.detach();
  }
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  void Change(bool gate, uint16_t divisor) { core_->Change(gate, divisor); }

 private:
  std::shared_ptr<AudioCore> core_;
  std::thread worker_;
};

std::shared_ptr<AudioEngine> SharedEngine() {
  static std::mutex mutex;
  static std::weak_ptr<AudioEngine> engine;
  std::lock_guard<std::mutex> lock(mutex);
  std::shared_ptr<AudioEngine> e = engine.lock();
  if (!e) {
    e = std::make_shared<AudioEngine>();
    engine = e;
  }
  return e;
}

class DeviceSpeaker : public SpeakerSink {
 public:
  explicit DeviceSpeaker(AudioPlaces where) : where_(std::move(where)) {}

  // The device keeps its own clock: a change is heard when it is made. The
  // engine comes with the first sound, and only when the host has an audio
  // output; until then a change costs nothing, and without one it never
  // costs anything.
  void Change(uint64_t, bool gate, uint16_t divisor) override {
    if (!engine_ && !gate) return;
    if (!engine_) {
      if (silent_) return;
      if (!AudioOutputExists(where_)) {
        silent_ = true;
        return;
      }
      engine_ = SharedEngine();
    }
    engine_->Change(gate, divisor);
  }

 private:
  AudioPlaces where_;
  bool silent_ = false;
  std::shared_ptr<AudioEngine> engine_;
};

}  // namespace

std::unique_ptr<SpeakerSink> MakeDeviceSpeaker(const AudioPlaces& where) {
  return std::make_unique<DeviceSpeaker>(where);
}

}  // namespace ql3

#endif  // QL3_HAVE_PORTAUDIO
