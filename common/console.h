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
#include <memory>
#include <string>
#include <vector>

#include "dosmem.h"
#include "screen.h"

namespace ql3 {

// Key codes: 1..255 ordinary keys, minus the scan code for extended keys.
namespace key {
constexpr int kEnter = 13, kEsc = 27, kBackspace = 8, kTab = 9;
constexpr int kF1 = -59, kF2 = -60, kF3 = -61, kF4 = -62, kF5 = -63, kF6 = -64,
              kF7 = -65, kF8 = -66, kF9 = -67, kF10 = -68, kF11 = -133, kF12 = -134;
constexpr int kHome = -71, kUp = -72, kPgUp = -73, kLeft = -75, kRight = -77, kEnd = -79,
              kDown = -80, kPgDn = -81, kIns = -82, kDel = -83;
constexpr int kShiftTab = -15;
constexpr int kCtrlLeft = -115, kCtrlRight = -116, kCtrlEnd = -117, kCtrlPgDn = -118,
              kCtrlHome = -119, kCtrlPgUp = -132, kCtrlUp = -141, kCtrlDown = -145;
constexpr int kAltEquals = -131;
// Alt+digit: Alt+1 = -120 ... Alt+9 = -128, Alt+0 = -129.
constexpr int AltDigit(int d) { return d == 0 ? -129 : -(119 + d); }
// Alt+letter: minus the letter's scan code (Alt+A = -30, Alt+C = -46, Alt+R = -19 ...).
int AltLetter(char letter);
// Shift+F1..F10 = -84..-93, Ctrl+F1..F10 = -94..-103, Alt+F1..F10 = -104..-113.
// Scroll Lock: a backend reports the Scroll Lock key as a kKey event with this
// code. The console toggles its Scroll Lock state on it and never hands it out
// as a key (the keyboard buffer never holds it). The scrollLock flag of an
// event's mods is ignored: the console owns the Scroll Lock state.
constexpr int kScrollLock = -70;
// Not PC keys: the mouse wheel (three lines up or down), given only to a loop
// that takes it (the list picker), and a paste, given only to a field being
// edited (its text then comes from Console::TakePaste).
constexpr int kWheelUp = -250, kWheelDown = -251, kPaste = -252;
}  // namespace key

// Mouse events as key codes.
constexpr int kMousePrimary = 1000, kMouseSecondary = 1001, kMouseMiddle = 1002,
              kMouseDoubleClick = 1003, kMouseBoth = 1005;

// Mouse buttons as the driver reports them (bit 0 left, bit 1 right, bit 2 middle).
constexpr int kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4;

struct ShiftState {
  bool shift = false, ctrl = false, alt = false, scrollLock = false;
};

// A rectangle of a mouse zone table.
struct Zone {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Adapter types as adapter detection reports them.
enum AdapterType : int {
  kAdapterMono = 1, kAdapterHercules = 2, kAdapterCga = 3, kAdapterEgaMono = 4,
  kAdapterEga = 5, kAdapterVgaMono = 6, kAdapterVga = 7, kAdapterMcga = 8
};
inline bool IsEgaClass(int adapter) { return adapter == 4 || adapter == 5; }
inline bool IsVgaClass(int adapter) { return adapter >= 6 && adapter <= 8; }

// One input event from a backend, already decoded into PC terms.
struct InputEvent {
  enum Kind { kKey, kMouse, kResize, kQuit, kPaste, kWheel } kind = kKey;
  int key = 0;           // kKey: key code (1..255 or minus the scan code); kWheel: key::kWheel*
  ShiftState mods;       // modifier state carried by this event
  int buttons = 0;       // kMouse: raw buttons held after the event (kButton* bits)
  int row = 0, col = 0;  // kMouse: cell, 1-based
  std::string text;      // kPaste: what was pasted, code page 437 (line ends kept)
};

// What a backend is asked to show.
struct Frame {
  const Screen* screen = nullptr;
  bool pointerVisible = false;
  int pointerRow = 1, pointerCol = 1;
  uint16_t pointerAnd = 0x77FF, pointerXor = 0x7700;  // text pointer masks
  bool cursorVisible = true;
  int cursorRow = 1, cursorCol = 1;
  int cursorStart = 6, cursorEnd = 7;  // scan lines of the text cursor
  bool blinking = true;
  const std::array<uint8_t, 17>* egaPalette = nullptr;   // 16 entries + border
  const std::array<std::array<uint8_t, 3>, 256>* dac = nullptr;  // VGA DAC, 0..63
  bool vgaClass = true;
};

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
// The device is opened in the background; without one the sink is silent.
std::unique_ptr<SpeakerSink> MakeDeviceSpeaker();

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
  // A timeout of 0 only looks. Never spins.
  virtual void Poll(uint64_t timeoutMicros, std::vector<InputEvent>& out) = 0;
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
  bool RowsOffered(int rows);
  void SetPaletteRegister(int index, int value);
  std::array<uint8_t, 17> ReadPalette() const;
  void SetDac(int index, int r, int g, int b);
  void GetDac(int index, int& r, int& g, int& b) const;
  // Extended text modes: 0 absent, 1 present, 2 present and busy.
  int ExtendedModesPresent() const { return 0; }

  // ---- Keyboard ----
  // 0 when no key waits, else the key code. Polls never spin: the second
  // empty poll (key or mouse) within one tick blocks in the backend for the
  // rest of that tick, waking early on input. A button change met ahead of
  // the next key ends the poll with 0, so a click typed before a key is seen
  // first by a loop that polls the keyboard and then the mouse.
  int KeyPoll();
  bool KeyWaiting();
  int WaitKeyOrClick(int& row, int& col);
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
  // A press released before this query is still reported, once.
  void MouseState(int& buttons, int& row, int& col);
  void WaitRelease();  // returns at once when the buttons are already up
  void MovePointer(int row, int col);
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

 private:
  struct Impl;
  // Collects backend input into the event queue, obeying the never-spin rule.
  void Pump(bool mayWait);
  bool TakeInput(const std::vector<InputEvent>& got);
  // Applies one mouse event; true when the held buttons changed.
  bool ApplyMouse(const InputEvent& ev);
  void TakeMods(const ShiftState& mods);
  bool TakesExtra(const InputEvent& ev);
  void ApplyQueuedMouse();
  void WriteBiosMode();
  void WriteBiosCursor();
  void WriteBiosShift();
  uint64_t TickIndex();
  uint64_t TickStart(uint64_t tick) const;
  void SleepUntil(uint64_t micros);
  std::unique_ptr<Backend> backend_;
  Screen screen_;
  DosMemory dosmem_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql3
