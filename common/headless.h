// A console backend for tests: no terminal, a virtual clock, scripted input.
//
// The clock is virtual: sleeping advances it at once, and a wait for input
// advances it to the next scripted event (or by its time limit, when that
// comes first). Each poll hands over at most one
// event, so scripted keys reach the program one at a time, as if typed while
// it waits (a program that empties the keyboard buffer does not lose the
// rest of the script). Waiting idle on an exhausted script for longer than
// the idle limit (or without a time limit) throws ScriptExhausted, so a
// test never hangs.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console_backend.h"

namespace ql3 {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("headless console: the script ran out of input") {}
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();

  // ---- Script: events are delivered in order, each at or after the time it
  // was scheduled (a Wait moves the schedule on). ----
  void Key(int code, ShiftState mods = {});
  void Keys(const std::string& text);  // ordinary characters, in order
  // A press carries `mods` (Ctrl+click, ...); the release and motion none.
  void Press(int row, int col, int buttons, ShiftState mods = {});
  void Release(int row, int col);
  void Move(int row, int col);  // pointer motion with the buttons unchanged
  // Press and release of one button (kButtonLeft/Right/Middle) at a cell.
  void Click(int row, int col, int button = kButtonLeft);
  // A bracketed paste, already in code page 437; the mouse wheel (key::kWheel*).
  void Paste(const std::string& text);
  void Wheel(int row, int col, int wheelKey);
  void Wait(int ticks);  // script time passes before the next event
  void WaitMs(int ms);   // the same in milliseconds
  // The run is ended from outside: `signal` (SIGTERM, ...) or, with 0, the
  // terminal going away.
  void EndRun(int signal = 0);
  // The terminal is resized to `rows` rows, as the script reaches this point.
  void Resize(int rows);
  size_t Pending() const { return script_.size(); }

  // Real time that may pass idle with an empty script before ScriptExhausted.
  void SetIdleLimitTicks(int ticks) { idleLimitTicks_ = ticks; }
  void SetHostRows(int rows) { hostRows_ = rows; }
  void SetMouse(bool present) { mouse_ = present; }
  void SetColour(bool colour) { colour_ = colour; }
  // The wall clock a console made after this call finds at its start.
  void SetMicrosSinceMidnight(uint64_t us) { sinceMidnight_ = us; }

  // ---- What the console asked of us ----
  const Frame& LastFrame() const { return last_; }
  int PresentCount() const { return presents_; }
  int BellCount() const { return bells_; }
  int PollCount() const { return polls_; }
  // The last size the console asked the host for (0 when never asked).
  int RequestedRows() const { return requestedRows_; }

  // ---- Backend ----
  uint64_t NowMicros() override { return now_; }
  void SleepMicros(uint64_t us) override { now_ += us; }
  void Present(const Frame& frame) override;
  void Poll(uint64_t timeoutMicros, std::vector<InputEvent>& out) override;
  void PausePoll(uint64_t timeoutMicros, std::vector<InputEvent>& out) override;
  int HostRows() override { return hostRows_; }
  bool ColourHost() override { return colour_; }
  bool MousePresent() override { return mouse_; }
  void Bell() override { ++bells_; }
  void RequestSize(int rows, int /*cols*/) override { requestedRows_ = rows; }
  uint64_t MicrosSinceMidnight() override { return sinceMidnight_; }
  // Tests hear the speaker only through QL3_SPEAKER_WAV, never a device.
  std::unique_ptr<SpeakerSink> MakeSpeaker() override;

 private:
  void Schedule(const InputEvent& ev);
  void Idle(uint64_t us);

  struct Scheduled {
    uint64_t at;
    InputEvent ev;
  };
  std::deque<Scheduled> script_;
  uint64_t now_ = 1'000'000;
  uint64_t sinceMidnight_ = 0;
  uint64_t scheduleAt_ = 0;  // time of the last scheduled event
  uint64_t idleSince_ = 0;  // idle virtual time spent waiting on an empty script
  int emptyLooks_ = 0;      // polls of timeout 0 in a row that found nothing
  int idleLimitTicks_ = 18 * 60 * 10;  // ten virtual minutes
  int hostRows_ = 0;
  bool mouse_ = true;
  bool colour_ = true;
  int buttons_ = 0;
  int mouseRow_ = 1, mouseCol_ = 1;
  Frame last_;
  int presents_ = 0;
  int bells_ = 0;
  int polls_ = 0;
  int requestedRows_ = 0;
};

}  // namespace ql3
