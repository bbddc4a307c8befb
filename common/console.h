// The console: a PC text screen, keyboard, mouse, timer and speaker.
//
// Everything above this layer talks to these services only. Rows and
// columns are 1-based, row 1 at the top. Strings are CP437 byte strings.
// The screen is the truth: writes go to video RAM (Screen) and a backend
// shows it lazily, before any wait for input or time.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console_backend.h"
#include "dosmem.h"
#include "screen.h"

namespace ql3 {

class Console {
 public:
  explicit Console(std::unique_ptr<Backend> backend, int rows = 25, int cols = 80);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  DosMemory& dosMemory() { return dosmem_; }
  Backend& backend() { return *backend_; }

  // ---- Screen output (none moves the text cursor) ----
  void WriteText(int row, int col, const std::string& text, int attr);
  void WriteChar(int row, int col, int ch, int attr);
  void WriteHot(int row, int col, const std::string& text, int marker, int attr, int hotAttr);
  void FillBox(int top, int left, int bottom, int right, int attr);  // 255 keeps attributes
  void PaintBox(int top, int left, int bottom, int right, int attr);
  void SaveBox(int top, int left, int bottom, int right, std::vector<uint8_t>& buf) const;
  void RestoreBox(int top, int left, int bottom, int right, const std::vector<uint8_t>& buf);
  void SaveScreen(std::vector<uint8_t>& buf) const;
  void RestoreScreen(const std::vector<uint8_t>& buf);
  void ShowImage(const uint8_t* image4000);
  void ShowImageRect(const uint8_t* image4000, int top, int left, int bottom, int right);
  // Style 0 draws every edge with `blankChar`.
  void DrawFrame(int top, int left, int bottom, int right, int style, int attr, int blankChar = ' ');
  void WriteDown(int row, int col, const std::string& text, int attr);
  void SwapAttr(int top, int left, int bottom, int right, int from, int to);
  int ReadChar(int row, int col) const;
  int ReadAttr(int row, int col) const;
  void ClearScreen();
  void PrintLine(const std::string& text);

  // ---- Cursor ----
  void ShowCursor();
  void HideCursor();
  bool CursorShown() const;
  void SetCursorShape(int start, int end);
  void GetCursorShape(int& start, int& end) const;
  void SetCursor(int row, int col);
  int CursorRow() const;
  int CursorCol() const;

  // ---- Screen mode ----
  int Rows() const;
  int Cols() const;
  int Adapter();  // detected once and remembered
  void ForceAdapter(int type);  // command-line options
  bool ColourScreen();
  void SetBlinking(bool on);
  bool Blinking() const;
  bool SetRows(int rows);  // clears the screen; false when the rows are not offered
  // 25, 28, 43 or 50 as the adapter allows, and the terminal's own rows
  // when it has at least 24.
  bool RowsOffered(int rows);
  int HostRows();  // the terminal's rows; 0 when unknown
  void SetSizeKey(char key);  // see Frame::sizeKey
  // The row a terminal one row shorter than the screen leaves out (a blank
  // one of the picture shown); 0 for none. While it is left out, the rows
  // below it are shown one higher and clicks there come back to them.
  void SetSpareRow(int row);
  void SetPaletteRegister(int index, int value);
  std::array<uint8_t, 17> ReadPalette() const;
  void SetDac(int index, int r, int g, int b);
  void GetDac(int index, int& r, int& g, int& b) const;
  // Extended text modes: 0 absent, 1 present, 2 present and busy.
  int ExtendedModesPresent() const { return 0; }

  // ---- Keyboard ----
  // 0 when no key waits, else the key code. Polls never spin: a loop that
  // goes a whole pass without doing anything between its looks waits in
  // the backend, without a time limit, for input or a signal; one that
  // draws, sleeps or reads the clock between its looks looks at most twice
  // a tick (see Pump). A button change met ahead of the next key ends the
  // poll with 0, so a click typed before a key is seen first by a loop that
  // polls the keyboard and then the mouse.
  int KeyPoll();
  bool KeyWaiting();
  // Empties the keyboard buffer first unless `flushKeys` is false (keys typed
  // ahead then count).
  int WaitKeyOrClick(int& row, int& col, bool flushKeys = true);
  ShiftState Shift();
  void FeedKeys(const std::vector<int>& codes);  // up to 15, read before anything else
  // Drops fed keys and the keys already taken from the backend; input the
  // backend still holds counts as typed afterwards.
  void FlushKeys();
  // What KeyPoll hands out beside keys: key::kPaste, key::kWheelUp and
  // key::kWheelDown (kTake* bits). Returns the previous choice. Input no
  // loop takes is dropped (a paste with the bell).
  enum : int { kTakePaste = 1, kTakeWheel = 2 };
  int TakeAlso(int what);
  // The text of the paste KeyPoll announced (once).
  std::string TakePaste();

  // ---- Mouse ----
  bool MousePresent();  // cheap test, asked of the backend once
  // Resets the driver (pointer hidden, centred, full-screen range, default
  // pointer masks and speeds) and reports whether there is a mouse.
  bool ResetMouse();
  void ShowPointer();
  void HidePointer();
  bool PointerShown() const;
  void SetTextPointer(uint16_t andMask, uint16_t xorMask);
  int MouseButtons();  // primary/secondary mapped: bit 0 primary, bit 1 secondary, bit 2 middle
  // A press released before this query is still reported, once. Buttons
  // given up by IgnoreHeld read as up until they are released.
  void MouseState(int& buttons, int& row, int& col);
  // The buttons held now, ignored ones included, for loops that follow a
  // hold they started themselves (a dragged thumb, a held arrow).
  void HeldState(int& buttons, int& row, int& col);
  // The press held now has been acted on: it is not reported again, so a
  // button held for a while is one click, whoever asks next.
  void IgnoreHeld();
  void WaitRelease();  // returns at once when the buttons are already up
  void MovePointer(int row, int col);
  // The cell of the last mouse report as the terminal gave it: a terminal
  // cannot keep the mouse inside a range, so a click may lie outside it.
  void ReportedCell(int& row, int& col) const;
  void MouseRange(int top, int left, int bottom, int right);
  void MouseSpeed(int horizontal, int vertical, int doubleThreshold);
  void SaveMouse(std::vector<uint8_t>& buf) const;
  void RestoreMouse(const std::vector<uint8_t>& buf);
  static int ZoneHit(int row, int col, const std::vector<Zone>& zones);
  void SetLeftHanded(bool on);
  bool LeftHanded() const;
  void SetDoubleClickTicks(int ticks);
  int DoubleClickTicks() const;

  // ---- Timer and speaker ----
  uint16_t Ticks();
  void Pause(int ticks);
  // A pause in milliseconds, for effects timed finer than a tick.
  void PauseMs(int ms);
  // The pause of a timed message: `ticks` ticks (or `ms` milliseconds), cut
  // short by a key typed or a button pressed, during the pause or before
  // it. That input is left waiting for whoever reads next, so a quick user
  // is never held and nothing typed is lost. True when input cut it short.
  bool PauseUnlessInput(int ticks);
  bool PauseMsUnlessInput(int ms);
  int CalibrationCount() const;  // rounds per tick of the delay loop
  void Delay(int units);         // units of CalibrationCount()/44 rounds
  void DelayFine(int units, int perTick);  // units of 1/perTick of a tick
  // The clock in microseconds, for effects scheduled from their start.
  uint64_t ClockMicros();
  static uint64_t MicrosOfFine(uint64_t units, int perTick);  // 1/perTick ticks
  // Shows the screen and sleeps until the clock reads `micros`.
  void WaitUntil(uint64_t micros);
  // Without waiting: when the next key typed is Esc, takes it and says so.
  bool TakeEsc();
  void SpeakerDivisor(uint16_t divisor);
  void SpeakerGate(bool open);
  bool SpeakerGateOpen() const;
  uint16_t SpeakerDivisorValue() const;
  void TimedTone(long freq, int ticks);  // divisor 1190000 / f, f >= 37
  void SetSpeakerSink(std::unique_ptr<SpeakerSink> sink);

  // Shows the screen now (called before every wait by the services).
  void Present();
  // The backend reported that the host went away (terminal closed).
  bool QuitRequested() const;
  // Called, in the order registered, when the run is ended from outside
  // (SIGTERM, SIGHUP, SIGINT, SIGQUIT or a lost terminal) before the
  // console gives up: the place to keep what the user has not saved. Runs
  // on the normal code path, never inside a signal handler.
  void OnForcedEnd(std::function<void()> hook);

 private:
  struct Impl;
  // Collects backend input into the event queue, obeying the never-spin rule.
  void Pump(bool mayWait);
  bool TakeInput(const std::vector<InputEvent>& got);
  void RunForcedEndHooks();
  // Applies one mouse event; true when the held buttons changed.
  bool ApplyMouse(const InputEvent& ev);
  void TakeMods(const ShiftState& mods);
  bool TakesExtra(const InputEvent& ev);
  void ApplyQueuedMouse();
  void WriteBiosMode();
  void WriteBiosCursor();
  void WriteBiosShift();
  // The frame as a terminal one row short shows it (see SetSpareRow), and a
  // terminal row back on the screen.
  void FoldFrame(Frame& f);
  int UnfoldRow(int hostRow) const;
  uint64_t TickIndex();
  uint64_t TickStart(uint64_t tick) const;
  void SleepUntil(uint64_t micros);
  // The frame the backend is shown.
  void FillFrame(Frame& f);
  // An empty look of a loop that may wait: waits as the never-spin rule
  // says; true when it waited (and so showed the screen).
  bool IdleLook(std::vector<InputEvent>& got);
  // Whether input that ends a timed message is waiting.
  bool InputWaiting() const;
  bool WaitUnlessInput(uint64_t micros);
  std::unique_ptr<Backend> backend_;
  Screen screen_;
  DosMemory dosmem_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql3
