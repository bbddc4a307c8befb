// The headless backend: scripted input on a virtual clock.
#include "headless.h"

#include <algorithm>
#include <cstdlib>

namespace ql3 {

namespace {
// Turns the idle limit from ticks into microseconds in Idle.
constexpr uint64_t kTickMicros = 54925;  // one tick of 18.2065 Hz, rounded down
// Polls of timeout 0 that may find nothing in a row before the run counts
// as spinning on an empty script.
constexpr int kMaxEmptyLooks = 100000;

// Capitals and the listed punctuation; Keys marks these characters as typed with Shift held.
bool ShiftedChar(unsigned char c) {
  static const std::string kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  return (c >= 'A' && c <= 'Z') || kShifted.find(char(c)) != std::string::npos;
}
}  // namespace

HeadlessBackend::HeadlessBackend() { scheduleAt_ = now_; }

// Events are stamped with scheduleAt_, raised to now_ first, so an event queued after virtual time
// has moved on is due at once. Because scheduleAt_ never decreases, the script stays in time
// order.
void HeadlessBackend::Schedule(const InputEvent& ev) {
  if (scheduleAt_ < now_) scheduleAt_ = now_;
  script_.push_back(Scheduled{scheduleAt_, ev});
}

void HeadlessBackend::EndRun(int signal) {
  InputEvent ev;
  ev.kind = InputEvent::kQuit;
  ev.key = signal;
  Schedule(ev);
}

void HeadlessBackend::Resize(int rows) {
  InputEvent ev;
  ev.kind = InputEvent::kResize;
  ev.key = rows;
  Schedule(ev);
}

void HeadlessBackend::Key(int code, ShiftState mods) {
  InputEvent ev;
  ev.kind = InputEvent::kKey;
  ev.key = code;
  ev.mods = mods;
  Schedule(ev);
}

void HeadlessBackend::Keys(const std::string& text) {
  for (char c : text) {
    ShiftState mods;
    mods.shift = ShiftedChar(static_cast<unsigned char>(c));
    Key(static_cast<unsigned char>(c), mods);
  }
}

void HeadlessBackend::Press(int row, int col, int buttons, ShiftState mods) {
  // Held buttons build up across presses, masked to three bits, until Release clears them, and
  // each event carries every button held.
  buttons_ |= buttons & 7;
  mouseRow_ = row;
  mouseCol_ = col;
  InputEvent ev;
  ev.kind = InputEvent::kMouse;
  ev.buttons = buttons_;
  ev.row = row;
  ev.col = col;
  ev.mods = mods;
  Schedule(ev);
}

void HeadlessBackend::Release(int row, int col) {
  // The release is sent as a mouse event with no buttons, at the given cell.
  buttons_ = 0;
  Move(row, col);
}

void HeadlessBackend::Move(int row, int col) {
  mouseRow_ = row;
  mouseCol_ = col;
  InputEvent ev;
  ev.kind = InputEvent::kMouse;
  ev.buttons = buttons_;
  ev.row = row;
  ev.col = col;
  Schedule(ev);
}

void HeadlessBackend::Paste(const std::string& text) {
  InputEvent ev;
  ev.kind = InputEvent::kPaste;
  ev.text = text;
  Schedule(ev);
}

void HeadlessBackend::Wheel(int row, int col, int wheelKey) {
  InputEvent ev;
  ev.kind = InputEvent::kWheel;
  ev.key = wheelKey;
  ev.row = row;
  ev.col = col;
  Schedule(ev);
}

void HeadlessBackend::Click(int row, int col, int button) {
  // A click is a press and a release at the same instant and the same cell.
  Press(row, col, button);
  Release(row, col);
}

void HeadlessBackend::Wait(int ticks) {
  if (scheduleAt_ < now_) scheduleAt_ = now_;
  // Ticks become microseconds as ticks * 10^10 / 182065, that is ticks * 10^6 / 18.2065, plus 1:
  // one tick gives 54925 + 1 = 54926 µs, just past the tick.
  if (ticks > 0) scheduleAt_ += uint64_t(ticks) * 10'000'000'000ull / 182065 + 1;
}

void HeadlessBackend::WaitMs(int ms) {
  if (scheduleAt_ < now_) scheduleAt_ = now_;
  if (ms > 0) scheduleAt_ += uint64_t(ms) * 1000;
}

// Only the last frame is kept, and presents are counted.
void HeadlessBackend::Present(const Frame& frame) {
  last_ = frame;
  ++presents_;
}

std::unique_ptr<SpeakerSink> HeadlessBackend::MakeSpeaker() {
  const char* wav = std::getenv("QL3_SPEAKER_WAV");
  // When QL3_SPEAKER_WAV is set and not empty, the speaker is the one MakeWavSpeaker makes for
  // that path; otherwise there is none.
  if (wav != nullptr && *wav != '\0') return MakeWavSpeaker(wav);
  return nullptr;
}

// Time spent waiting on an empty script counts towards the idle limit.
void HeadlessBackend::Idle(uint64_t us) {
  // A limit of zero or less becomes 0, so any wait on an empty script throws.
  uint64_t limit = uint64_t(idleLimitTicks_ > 0 ? idleLimitTicks_ : 0) * kTickMicros;
  // The check is written as idleSince_ > limit - us, after us <= limit is known, so it cannot
  // overflow; it throws once the total idle time would pass the limit.
  if (us > limit || idleSince_ > limit - us) throw ScriptExhausted();
  idleSince_ += us;
  now_ += us;
}

void HeadlessBackend::Poll(uint64_t timeoutMicros, std::vector<InputEvent>& out) {
  ++polls_;
  if (script_.empty()) {
    // Polls with a zero timeout do not move the clock, so on an empty script they would never
    // reach the idle limit; this counter catches them instead.
    if (timeoutMicros == 0 && ++emptyLooks_ > kMaxEmptyLooks) throw ScriptExhausted();
    if (timeoutMicros > 0) {
      emptyLooks_ = 0;
      Idle(timeoutMicros);
    }
    return;
  }
  emptyLooks_ = 0;
  // Any scripted event resets both idle measures.
  idleSince_ = 0;
  uint64_t next = script_.front().at;
  if (next > now_) {
    // When the event falls due after the timeout, the clock moves by the timeout and nothing is
    // returned; for example, with now 0, an event at 60000 and a timeout of 10000, now becomes
    // 10000.
    if (next - now_ > timeoutMicros) {
      now_ += timeoutMicros;
      return;
    }
    now_ = next;
  }
  const InputEvent& ev = script_.front().ev;
  // A scripted resize also changes the row count the host reports.
  if (ev.kind == InputEvent::kResize) hostRows_ = ev.key;
  out.push_back(ev);
  script_.pop_front();
}

// Nothing due before the pause ends: it is a sleep.
void HeadlessBackend::PausePoll(uint64_t timeoutMicros, std::vector<InputEvent>& out) {
  // The min makes an overdue event count as 0 µs away, so the subtraction cannot wrap; when
  // nothing falls due within the pause, the whole timeout goes to SleepMicros.
  if (script_.empty() || script_.front().at - std::min(script_.front().at, now_) > timeoutMicros) {
    SleepMicros(timeoutMicros);
    return;
  }
  Poll(timeoutMicros, out);
}

}  // namespace ql3
