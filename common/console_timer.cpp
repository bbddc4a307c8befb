// Timer and speaker services of the console. Ticks run at 18.2065 Hz on the
// backend's clock, counted from local midnight before the console's creation;
// every wait shows the screen first and then sleeps, never loops on the clock.
#include <algorithm>

#include "console.h"
#include "console_impl.h"

namespace ql3 {

namespace {
__extension__ typedef unsigned __int128 Wide;

// Microseconds of `units` / `perTick` ticks.
uint64_t MicrosOf(uint64_t units, uint64_t perTick) {
  return uint64_t(Wide(units) * kMicrosPer10kTicks / (Wide(kTickHz10k) * perTick));
}
}  // namespace

uint64_t Console::TickIndex() {
  uint64_t elapsed = backend_->NowMicros() - impl_->epoch;
  return uint64_t(Wide(elapsed) * kTickHz10k / kMicrosPer10kTicks);
}

// The first microsecond that belongs to `tick`.
uint64_t Console::TickStart(uint64_t tick) const {
  Wide scaled = Wide(tick) * kMicrosPer10kTicks;
  return impl_->epoch + uint64_t((scaled + kTickHz10k - 1) / kTickHz10k);
}

void Console::SleepUntil(uint64_t micros) {
  ++impl_->activity;
  // A loop that paces itself on the clock is not spinning: the next empty
  // look after the wait need not wait for a tick, so a repeat paced in
  // milliseconds keeps its pace, also when it is running late.
  impl_->quietLooks = 0;
  for (uint64_t now = backend_->NowMicros(); now < micros; now = backend_->NowMicros())
    backend_->SleepMicros(micros - now);
}

// A loop that reads the clock is timing something: its looks for input
// must not wait past the next tick (see Pump).
uint16_t Console::Ticks() {
  ++impl_->activity;
  uint64_t tick = TickIndex();
  dosmem_.SetWord(bda::kTickCount, uint16_t(tick & 0xFFFF));
  dosmem_.SetWord(bda::kTickCount + 2, uint16_t((tick >> 16) & 0xFFFF));
  return uint16_t(tick & 0xFFFF);
}

void Console::Pause(int ticks) {
  if (ticks <= 0) return;
  Present();
  SleepUntil(TickStart(TickIndex() + uint64_t(ticks)));
}

void Console::PauseMs(int ms) {
  if (ms <= 0) return;
  Present();
  SleepUntil(backend_->NowMicros() + uint64_t(ms) * 1000);
}

uint64_t Console::ClockMicros() {
  ++impl_->activity;
  return backend_->NowMicros();
}

uint64_t Console::MicrosOfFine(uint64_t units, int perTick) {
  return perTick > 0 ? MicrosOf(units, uint64_t(perTick)) : 0;
}

bool Console::PauseUnlessInput(int ticks) {
  uint64_t end = ticks > 0 ? TickStart(TickIndex() + uint64_t(ticks)) : 0;
  return WaitUnlessInput(end);
}

bool Console::PauseMsUnlessInput(int ms) {
  return WaitUnlessInput(ms > 0 ? backend_->NowMicros() + uint64_t(ms) * 1000 : 0);
}

// Keys and presses typed ahead count: they came before the wait ended.
bool Console::InputWaiting() const {
  const Impl& m = *impl_;
  const bool mouse = m.mousePresent == 1;
  int held = m.rawButtons;
  auto ends = [&held, mouse](const InputEvent& ev) {
    switch (ev.kind) {
      case InputEvent::kKey:
        return ev.key != 0 && ev.key != key::kScrollLock;
      case InputEvent::kPaste:
        return true;
      case InputEvent::kWheel:
        return mouse;
      case InputEvent::kMouse: {
        bool pressed = mouse && (ev.buttons & ~held & 7) != 0;
        held = ev.buttons;
        return pressed;
      }
      default:
        return false;
    }
  };
  return std::any_of(m.events.begin(), m.events.end(), ends) ||
         std::any_of(m.aside.begin(), m.aside.end(), ends);
}

// Input read during the wait is set aside, as the backend would hold it:
// the program reads it next, and a flush of the keyboard does not drop it.
// A request to end the run ends it at once.
bool Console::WaitUnlessInput(uint64_t micros) {
  Impl& m = *impl_;
  Present();
  ++m.activity;
  MousePresent();  // asked once, so mouse input counts when there is a mouse
  for (;;) {
    if (InputWaiting()) return true;
    uint64_t now = backend_->NowMicros();
    if (now >= micros) return false;
    std::vector<InputEvent> got;
    backend_->PausePoll(micros - now, got);
    for (InputEvent& ev : got) {
      if (ev.kind == InputEvent::kQuit) TakeInput({ev});
      m.aside.push_back(std::move(ev));
    }
  }
}

void Console::WaitUntil(uint64_t micros) {
  Present();
  SleepUntil(micros);
}

int Console::CalibrationCount() const { return kCalibrationCount; }

void Console::Delay(int units) { DelayFine(units, 44); }

void Console::DelayFine(int units, int perTick) {
  if (units <= 0 || perTick <= 0) return;
  Present();
  SleepUntil(backend_->NowMicros() + MicrosOf(uint64_t(units), uint64_t(perTick)));
}

// A divisor change costs no time here; effects that relied on the time a
// slow machine took for it pace themselves.
void Console::SpeakerDivisor(uint16_t divisor) {
  impl_->divisor = divisor;
  ++impl_->activity;
  if (impl_->sink) impl_->sink->Change(backend_->NowMicros(), impl_->gate, divisor);
}

void Console::SpeakerGate(bool open) {
  impl_->gate = open;
  ++impl_->activity;
  if (impl_->sink) impl_->sink->Change(backend_->NowMicros(), open, impl_->divisor);
}

bool Console::SpeakerGateOpen() const { return impl_->gate; }
uint16_t Console::SpeakerDivisorValue() const { return impl_->divisor; }

void Console::TimedTone(long freq, int ticks) {
  if (freq < 37) return;
  SpeakerDivisor(uint16_t(1190000 / freq));
  SpeakerGate(true);
  Pause(ticks);
  SpeakerGate(false);
}

// The old sink hears the speaker stop; the new one starts from the state now.
void Console::SetSpeakerSink(std::unique_ptr<SpeakerSink> sink) {
  uint64_t now = backend_->NowMicros();
  if (impl_->sink && impl_->gate) impl_->sink->Change(now, false, impl_->divisor);
  impl_->sink = std::move(sink);
  if (impl_->sink) impl_->sink->Change(now, impl_->gate, impl_->divisor);
}

}  // namespace ql3
