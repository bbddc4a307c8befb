// The speaker's sound as samples, shared by the WAV file and the audio
// device so that both render the same wave.
//
// SquareWave: a square wave at 1193180 / divisor Hz (65536 for a divisor
// of 0) while the gate is open, silence while it is closed.
//
// SpeakerTimeline: the changes the program makes, stamped with the time they
// were made, handed to an audio callback that renders them in order, each at
// its own sample, a fixed delay behind the program. One thread pushes, one
// thread renders; neither ever blocks.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ql3 {

class SquareWave {
 public:
  static constexpr int16_t kAmplitude = 8000;
  explicit SquareWave(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 1) {}

  void Set(bool gate, uint16_t divisor);
  bool Gate() const { return gate_; }
  int16_t Next() {
    if (!gate_) return 0;
    int16_t v = phase_ < 0.5 ? kAmplitude : int16_t(-kAmplitude);
    phase_ += step_;
    if (phase_ >= 1.0) phase_ -= static_cast<double>(static_cast<long>(phase_));
    return v;
  }
  void Render(int16_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = Next();
  }

 private:
  int rate_;
  bool gate_ = false;
  double step_ = 0;   // cycles per sample
  double phase_ = 0;  // 0 <= phase < 1; held while the gate is closed
};

class SpeakerTimeline {
 public:
  // `bufferFrames`: the usual number of samples per Render call;
  // `latencySeconds`: how much the device buffers (Render calls may come in
  // bursts of that much).
  SpeakerTimeline(int sampleRate, size_t bufferFrames, double latencySeconds = 0);

  // The program's side: a change made at `micros` (a steady clock shared
  // with Render). False when the queue is full and the change is lost.
  // A full queue never loses the last change: the newest one is kept aside
  // and rendered as soon as the queue has run empty.
  bool Push(int64_t micros, bool gate, uint16_t divisor);

  // The audio side: renders `n` samples. `nowMicros` is the time of the call
  // on the same clock. The samples follow the sample clock, a fixed delay
  // (two buffers, or the device latency and a buffer) behind the program;
  // only a stall or a start puts them back in place.
  void Render(int64_t nowMicros, int16_t* out, size_t n);

  // The audio side, before the first Render: the rate and buffer size the
  // device took.
  void Configure(int sampleRate, size_t bufferFrames, double latencySeconds = 0);

  // Whether every pushed change has been rendered and the gate is closed.
  bool Quiet() const;

  static constexpr size_t kCapacity = 8192;

 private:
  struct Event {
    int64_t micros = 0;
    bool gate = false;
    uint16_t divisor = 0;
  };
  void Due(double micros);
  static constexpr uint32_t kKept = 1u << 31, kKeptGate = 1u << 16;

  std::array<Event, kCapacity> ring_{};
  std::atomic<size_t> head_{0};  // next to render (audio side)
  std::atomic<size_t> tail_{0};  // next free (program side)
  std::atomic<uint32_t> kept_{0};  // kKept | gate | divisor: the change set aside
  std::atomic<bool> gateHeard_{false};
  SquareWave wave_;
  double sampleMicros_;
  double delayMicros_;
  double slackMicros_;  // how far the sample clock may wander before a resync
  double cursor_ = 0;  // time of the next sample
  bool synced_ = false;
};

}  // namespace ql3
