// The speaker's square wave and the timeline that feeds an audio callback.
#include "speaker_wave.h"

#include <algorithm>
#include <cmath>

namespace ql3 {

namespace {
constexpr double kTimerHz = 1193180.0;
}

void SquareWave::Set(bool gate, uint16_t divisor) {
  gate_ = gate;
  step_ = kTimerHz / (divisor == 0 ? 65536.0 : double(divisor)) / double(rate_);
}

SpeakerTimeline::SpeakerTimeline(int sampleRate, size_t bufferFrames, double latencySeconds)
    : wave_(sampleRate) {
  Configure(sampleRate, bufferFrames, latencySeconds);
}

void SpeakerTimeline::Configure(int sampleRate, size_t bufferFrames, double latencySeconds) {
  int rate = sampleRate > 0 ? sampleRate : 1;
  wave_ = SquareWave(rate);
  sampleMicros_ = 1e6 / double(rate);
  double buffer = double(bufferFrames) * sampleMicros_;
  delayMicros_ = std::max(2.0 * buffer, latencySeconds * 1e6 + buffer);
  slackMicros_ = std::max(100'000.0, 2.0 * delayMicros_);
  synced_ = false;
}

bool SpeakerTimeline::Push(int64_t micros, bool gate, uint16_t divisor) {
  size_t tail = tail_.load(std::memory_order_relaxed);
  size_t next = (tail + 1) % kCapacity;
  // Once a change has been set aside, later ones follow it there, so that
  // they are heard in the order they were made.
  if (kept_.load(std::memory_order_acquire) != 0 || next == head_.load(std::memory_order_acquire)) {
    kept_.store(kKept | (gate ? kKeptGate : 0u) | divisor, std::memory_order_release);
    return false;
  }
  ring_[tail] = Event{micros, gate, divisor};
  tail_.store(next, std::memory_order_release);
  return true;
}

// Applies every change made up to `micros`, in order.
void SpeakerTimeline::Due(double micros) {
  size_t head = head_.load(std::memory_order_relaxed);
  size_t tail = tail_.load(std::memory_order_acquire);
  bool any = false;
  while (head != tail && double(ring_[head].micros) <= micros) {
    wave_.Set(ring_[head].gate, ring_[head].divisor);
    head = (head + 1) % kCapacity;
    any = true;
  }
  if (any) head_.store(head, std::memory_order_release);
  if (head == tail && kept_.load(std::memory_order_acquire) != 0) {
    uint32_t k = kept_.exchange(0, std::memory_order_acq_rel);
    if (k != 0) wave_.Set((k & kKeptGate) != 0, uint16_t(k & 0xFFFF));
    any = true;
  }
  if (any) gateHeard_.store(wave_.Gate(), std::memory_order_relaxed);
}

void SpeakerTimeline::Render(int64_t nowMicros, int16_t* out, size_t n) {
  // The samples stay a fixed delay behind the program, so every change of
  // the window has been made before it is rendered. They follow the sample
  // clock, whatever bursts the callbacks come in; only when that has
  // wandered off (a start, a stall) the window jumps back into place.
  double target = double(nowMicros) - delayMicros_;
  if (!synced_ || std::fabs(cursor_ - target) > slackMicros_) cursor_ = target;
  synced_ = true;
  for (size_t i = 0; i < n; ++i) {
    Due(cursor_);
    out[i] = wave_.Next();
    cursor_ += sampleMicros_;
  }
}

bool SpeakerTimeline::Quiet() const {
  return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire) &&
         kept_.load(std::memory_order_acquire) == 0 && !gateHeard_.load(std::memory_order_relaxed);
}

}  // namespace ql3
