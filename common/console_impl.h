// The console's private state, shared by its source files
// (console.cpp, console_screen.cpp, console_input.cpp, console_mouse.cpp,
// console_timer.cpp). Not for use outside the console.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "console.h"

namespace ql3 {

// BIOS data area addresses the console keeps current.
namespace bda {
constexpr uint32_t kShiftFlags = 0x417;   // byte: bit 1 shift, 2 ctrl, 3 alt, 4 scroll lock
constexpr uint32_t kVideoMode = 0x449;    // byte: 3 colour text, 7 monochrome text
constexpr uint32_t kColumns = 0x44A;      // word
constexpr uint32_t kPageSize = 0x44C;     // word: bytes of one screen
constexpr uint32_t kCursorPos = 0x450;    // byte column, byte row (0-based), page 0
constexpr uint32_t kCursorShape = 0x460;  // byte end line, byte start line
constexpr uint32_t kModeControl = 0x465;  // byte: bit 5 blinking
constexpr uint32_t kTickCount = 0x46C;    // dword: timer ticks
constexpr uint32_t kRowsMinus1 = 0x484;   // byte
constexpr uint32_t kCharHeight = 0x485;   // word: scan lines per character
}  // namespace bda

// The timer: 18.2065 ticks per second.
constexpr uint64_t kTickHz10k = 182065;          // ticks per 10000 s
constexpr uint64_t kMicrosPer10kTicks = 10'000'000'000ull;
// Nominal rounds of the delay loop per tick; divisible by 44 (delay units)
// and by 54 (the tune player's units).
constexpr int kCalibrationCount = 44 * 54 * 10;

struct Console::Impl {
  // ---- cursor and mode ----
  bool cursorVisible = true;
  int cursorRow = 1, cursorCol = 1;
  int cursorStart = 6, cursorEnd = 7;
  int adapter = 0;  // 0 until detected
  bool blinking = true;
  std::array<uint8_t, 17> palette{};
  std::array<std::array<uint8_t, 3>, 256> dac{};
  Frame frame;
  int spareRow = 0;      // see Console::SetSpareRow
  bool folded = false;   // the last frame left the spare row out
  Screen foldedScreen;   // that frame's screen

  // ---- keyboard ----
  std::deque<int> fed;            // keys put into the buffer by FeedKeys
  std::deque<InputEvent> events;  // what the backend delivered, not yet consumed
  // Read during a timed pause and not yet delivered: like input the backend
  // still holds, it comes before the backend's next and survives FlushKeys.
  std::vector<InputEvent> aside;
  ShiftState shift;
  bool quit = false;
  int takeAlso = 0;   // Console::kTake* bits
  std::string paste;  // the paste KeyPoll announced
  std::vector<std::function<void()>> forcedEndHooks;
  // The "never spin" rule (see Console::Pump): the empty looks in a row
  // and what the program had done when the first of them was made.
  int quietLooks = 0;
  uint64_t quietTick = 0;
  uint64_t quietScreen = 0, quietActivity = 0;
  Frame quietFrame;
  // Counts what a loop does between looks that is not on the screen: clock
  // reads, sleeps, speaker and palette changes.
  uint64_t activity = 0;

  // ---- mouse ----
  int mousePresent = -1;  // -1 until asked
  int pointerLevel = -1;  // 0 = shown; each hide subtracts 1, each show adds 1 up to 0
  uint16_t pointerAnd = 0x77FF, pointerXor = 0x7700;
  int rawButtons = 0;     // as the driver reports them, left = bit 0
  int latched = 0;        // presses not yet reported by a mouse state query
  int ignored = 0;        // held buttons already acted on, until released
  int mouseRow = 1, mouseCol = 1;
  int hostRow = 1, hostCol = 1;  // the last reported cell, before the range clamps it
  int rangeTop = 1, rangeLeft = 1, rangeBottom = 25, rangeRight = 80;
  int speedH = 50, speedV = 50, speedDouble = 50;
  bool leftHanded = false;
  int doubleClickTicks = 8;

  // ---- timer and speaker ----
  uint64_t epoch = 0;  // backend time of tick 0
  bool gate = false;
  uint16_t divisor = 0;
  std::unique_ptr<SpeakerSink> sink;
};

// The DAC after a mode set.
std::array<std::array<uint8_t, 3>, 256> DefaultDac();

}  // namespace ql3
