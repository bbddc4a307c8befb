// Keyboard services of the console and the input pump shared with the mouse.
//
// Input flows from the backend into one queue of events in arrival order.
// Keys leave it through KeyPoll; mouse events are applied to the mouse state
// by the mouse services, or by KeyPoll when they stand ahead of a key. A
// button change ends KeyPoll without a key, so that a click followed by a
// key is seen in that order by a loop that polls the keyboard first.
#include "console.h"
#include "console_impl.h"
#include "fatal.h"

namespace ql3 {

// The never-spin rule. Programs poll in loops (key poll, mouse state, wait
// for release), and a loop with nothing to do must cost nothing: no system
// call, no wake-up, no byte written. The console watches what the program
// does between its empty looks: the screen and the frame (pointer, cursor),
// the clock, sleeps, the speaker and the palette.
// - A look that finds input hands it over at once.
// - When three empty looks in a row came with nothing done between them
//   (the loops look twice a pass, at the keys and at the mouse, and settle
//   what they show after a look), the program is waiting for input only:
//   the screen is shown and the backend waits, without a time limit, for
//   input or a signal. Whatever the program times (an animation, a timed
//   message, a held button, a tune's next note) it times by reading the
//   clock or sleeping, and either ends the quiet.
// - A loop that did something since its last empty look in the same tick
//   (drew, slept, read the clock) waits for the rest of that tick, waking
//   early on input: it runs once a tick, as the PC's timer paced it, and
//   never spins. An animation that looks once a tick between its pauses is
//   never slowed.
// The screen goes to the backend before any wait and before input is
// handed over, never for a look that neither waits nor finds anything: so
// the first frame a program sends is complete (pointer and cursor as its
// loop leaves them), and a program going idle writes nothing.
// `mayWait` is false when the caller already holds input to act on.
void Console::Pump(bool mayWait) {
  Impl& m = *impl_;
  std::vector<InputEvent> got;
  got.swap(m.aside);  // held for this look, as the backend would hold it
  if (got.empty()) backend_->Poll(0, got);
  bool shown = got.empty() && mayWait && IdleLook(got);
  if (!got.empty() || !mayWait) {
    m.quietLooks = 0;
    if (!shown) Present();
  }
  // Input the console swallows (Scroll Lock, a mouse that is not there)
  // does not end the look: a few more looks find what follows it.
  for (int looks = 0; !got.empty() && looks < 16; ++looks) {
    if (TakeInput(got)) break;
    got.clear();
    backend_->Poll(0, got);
  }
}

namespace {
// Empty looks in a row, with nothing done between them, that make a wait
// without a time limit.
constexpr int kQuietLooks = 3;
}  // namespace

bool Console::IdleLook(std::vector<InputEvent>& got) {
  Impl& m = *impl_;
  Frame frame;
  FillFrame(frame);
  uint64_t tick = TickIndex();
  bool quiet = m.quietLooks > 0 && m.quietScreen == screen_.Version() &&
               m.quietActivity == m.activity && m.quietFrame == frame;
  if (quiet && ++m.quietLooks >= kQuietLooks) {
    Present();
    backend_->Poll(kWaitForever, got);
    m.quietLooks = 0;
    return true;
  }
  if (quiet) return false;
  if (m.quietLooks > 0 && tick == m.quietTick) {
    uint64_t now = backend_->NowMicros(), next = TickStart(tick + 1);
    Present();
    backend_->Poll(next > now ? next - now : 0, got);
    m.quietLooks = 0;
    return true;
  }
  m.quietLooks = 1;
  m.quietTick = tick;
  m.quietScreen = screen_.Version();
  m.quietActivity = m.activity;
  m.quietFrame = frame;
  return false;
}

// Queues what the programs read; true when anything was queued.
bool Console::TakeInput(const std::vector<InputEvent>& got) {
  Impl& m = *impl_;
  bool queued = false;
  for (const InputEvent& ev : got) {
    if (ev.kind == InputEvent::kKey && ev.key == key::kScrollLock) {
      m.shift.scrollLock = !m.shift.scrollLock;
      WriteBiosShift();
    } else if (ev.kind == InputEvent::kQuit) {
      // Nothing can be shown or typed any more (or a signal asked to end):
      // keep what the program must keep, then end the run instead of
      // waiting for ever on a terminal that is gone.
      m.quit = true;
      RunForcedEndHooks();
      throw FatalError(ev.key != 0 ? "Ended by a signal" : "The terminal went away");
    } else if (ev.kind == InputEvent::kKey || ev.kind == InputEvent::kPaste ||
               ((ev.kind == InputEvent::kMouse || ev.kind == InputEvent::kWheel) &&
                MousePresent())) {
      m.events.push_back(ev);
      queued = true;
    }
    // kResize: the backend redraws on its own; the programs' screen keeps its size.
  }
  return queued;
}

// A hook that fails must not stop the others, nor the end of the run.
void Console::RunForcedEndHooks() {
  auto hooks = std::move(impl_->forcedEndHooks);
  impl_->forcedEndHooks.clear();
  for (auto& hook : hooks) {
    try {
      hook();
    } catch (...) {
    }
  }
}

void Console::TakeMods(const ShiftState& mods) {
  ShiftState& s = impl_->shift;
  s.shift = mods.shift;
  s.ctrl = mods.ctrl;
  s.alt = mods.alt;
  s.capsLock = mods.capsLock;
  s.shiftGuessed = mods.shiftGuessed;
  WriteBiosShift();
}

namespace {
bool IsExtra(const InputEvent& ev) {
  return ev.kind == InputEvent::kPaste || ev.kind == InputEvent::kWheel;
}
}  // namespace

// Whether the loop now polling takes this paste or wheel event; a paste
// nobody takes rings the bell (a paste never runs commands).
bool Console::TakesExtra(const InputEvent& ev) {
  int bit = ev.kind == InputEvent::kPaste ? kTakePaste : kTakeWheel;
  if (impl_->takeAlso & bit) return true;
  if (ev.kind == InputEvent::kPaste) backend_->Bell();
  return false;
}

int Console::KeyPoll() {
  Impl& m = *impl_;
  if (!m.fed.empty()) {
    int k = m.fed.front();
    m.fed.pop_front();
    return k;
  }
  Pump(m.events.empty());
  while (!m.events.empty()) {
    InputEvent ev = m.events.front();
    m.events.pop_front();
    m.quietLooks = 0;
    if (ev.kind == InputEvent::kKey) {
      TakeMods(ev.mods);  // a key 0 only tells a modifier key's state
      if (ev.key == 0) continue;
      return ev.key;
    }
    if (IsExtra(ev)) {
      if (!TakesExtra(ev)) continue;
      if (ev.kind == InputEvent::kWheel) return ev.key;
      m.paste = ev.text;
      return key::kPaste;
    }
    if (ApplyMouse(ev)) return 0;
  }
  return 0;
}

bool Console::KeyWaiting() {
  Impl& m = *impl_;
  if (!m.fed.empty()) return true;
  Pump(m.events.empty());
  while (!m.events.empty()) {
    const InputEvent& ev = m.events.front();
    if ((ev.kind == InputEvent::kKey && ev.key != 0) || (IsExtra(ev) && TakesExtra(ev))) {
      m.quietLooks = 0;
      return true;
    }
    if (ev.kind == InputEvent::kMouse) ApplyMouse(ev);
    m.events.pop_front();
    m.quietLooks = 0;
  }
  return false;
}

int Console::TakeAlso(int what) {
  int before = impl_->takeAlso;
  impl_->takeAlso = what;
  return before;
}

std::string Console::TakePaste() {
  std::string text;
  text.swap(impl_->paste);
  return text;
}

// Keys the console holds are dropped; mouse events among them still count.
// Input the backend has not handed over yet is left alone: a host delivers
// input as it is polled, and what it still holds counts as typed after now.
void Console::FlushKeys() {
  Impl& m = *impl_;
  m.fed.clear();
  for (const InputEvent& ev : m.events)
    if (ev.kind == InputEvent::kMouse) ApplyMouse(ev);
  m.events.clear();
}

bool Console::TakeEsc() {
  Impl& m = *impl_;
  if (!m.fed.empty()) {
    if (m.fed.front() != key::kEsc) return false;
    m.fed.pop_front();
    return true;
  }
  Pump(false);
  for (auto it = m.events.begin(); it != m.events.end(); ++it) {
    if (it->kind != InputEvent::kKey || it->key == 0) continue;
    if (it->key != key::kEsc) return false;
    m.events.erase(it);
    return true;
  }
  return false;
}

void Console::FeedKeys(const std::vector<int>& codes) {
  for (int c : codes)
    if (impl_->fed.size() < 15) impl_->fed.push_back(c);
}

ShiftState Console::Shift() { return impl_->shift; }

int Console::WaitKeyOrClick(int& row, int& col, bool flushKeys) {
  if (flushKeys) FlushKeys();
  bool mouse = MousePresent();
  if (mouse) WaitRelease();
  for (;;) {
    int k = KeyPoll();
    if (k != 0) {
      if (mouse) {
        row = impl_->mouseRow;
        col = impl_->mouseCol;
      }
      return k;
    }
    if (!mouse) continue;
    int buttons = 0;
    MouseState(buttons, row, col);
    if (buttons != 1 && buttons != 2 && buttons != 4) continue;
    IgnoreHeld();
    return buttons == 1 ? kMousePrimary : buttons == 2 ? kMouseSecondary : kMouseMiddle;
  }
}

}  // namespace ql3
