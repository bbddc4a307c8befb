// The speaker on the host's audio device, through PortAudio.
//
// One engine per process, shared by every device sink. A worker thread opens
// the default output device in the background (start-up never waits for the
// audio system), starts the stream when the gate opens and stops it again
// after a few quiet seconds, so an idle program costs nothing. The program
// never waits on the audio system for long, even when it hangs. The wave is
// made in the audio callback from the timeline of changes; the program only
// stamps and queues them. Audio libraries like to print to stderr when there
// is no card or no sound server: every call that may do so runs with stderr
// pointed at /dev/null, so nothing reaches the terminal.
#ifdef QL3_HAVE_PORTAUDIO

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

#include "console.h"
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
    if (Open()) Serve();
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
    if (Pa_Initialize() != paNoError) return false;
    initialised_ = true;
    PaDeviceIndex dev = Pa_GetDefaultOutputDevice();
    const PaDeviceInfo* info = dev == paNoDevice ? nullptr : Pa_GetDeviceInfo(dev);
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
        if (Pa_OpenStream(&stream_, nullptr, &out, rate, kBufferFrames, paNoFlag, &Callback,
                          this) != paNoError) {
          stream_ = nullptr;
          continue;
        }
        const PaStreamInfo* si = Pa_GetStreamInfo(stream_);
        timeline_.Configure(int(rate), kBufferFrames, si != nullptr ? si->outputLatency : 0.0);
        return true;
      }
    }
    return false;
  }

  void Close() {
    stderr_.Silence();
    if (stream_ != nullptr) {
      if (Pa_IsStreamActive(stream_) == 1) Pa_StopStream(stream_);
      Pa_CloseStream(stream_);
      stream_ = nullptr;
    }
    if (initialised_) Pa_Terminate();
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

  bool Switch(bool on) {
    stderr_.Silence();
    PaError e = on ? Pa_StartStream(stream_) : Pa_StopStream(stream_);
    stderr_.Restore();
    return e == paNoError;
  }

  SpeakerTimeline timeline_{48000, kBufferFrames};
  QuietStderr stderr_;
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
  DeviceSpeaker() : engine_(SharedEngine()) {}
  // The device keeps its own clock: a change is heard when it is made.
  void Change(uint64_t, bool gate, uint16_t divisor) override { engine_->Change(gate, divisor); }

 private:
  std::shared_ptr<AudioEngine> engine_;
};

}  // namespace

std::unique_ptr<SpeakerSink> MakeDeviceSpeaker() { return std::make_unique<DeviceSpeaker>(); }

}  // namespace ql3

#endif  // QL3_HAVE_PORTAUDIO
