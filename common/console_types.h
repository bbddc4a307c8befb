// The console's plain types: key codes, input events, shift state, mouse
// zones, adapter types and the frame a backend shows.
//
// The pure cores (key decoder, renderer, headless twin) need these and
// nothing of the console itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
// Control letters as the keyboard hands them out: Ctrl+A = 1 ... Ctrl+Z = 26.
constexpr int CtrlLetter(char letter) { return (letter | 0x20) - 'a' + 1; }
constexpr int kCtrlF = CtrlLetter('F'), kCtrlK = CtrlLetter('K'), kCtrlP = CtrlLetter('P'),
              kCtrlT = CtrlLetter('T');
constexpr int kAltP = -25;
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
  // Caps Lock, where the terminal reports it (the keyboard protocol).
  bool capsLock = false;
  // Shift was not reported but read from the character: a capital letter or
  // a shifted symbol from a terminal that cannot tell Shift from Caps Lock.
  bool shiftGuessed = false;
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
  // kKey: key code (1..255 or minus the scan code); kWheel: key::kWheel*;
  // kQuit: the signal, or 0
  int key = 0;
  ShiftState mods;       // modifier state carried by this event
  int buttons = 0;       // kMouse: raw buttons held after the event (kButton* bits)
  int row = 0, col = 0;  // kMouse: cell, 1-based
  std::string text;      // kPaste: what was pasted, code page 437 (line ends kept)
};

// The colour registers after a text mode set: 16 entries and the border.
constexpr std::array<uint8_t, 17> kDefaultEgaPalette = {0,  1,  2,  3,  4,  5,  20, 7, 56,
                                                        57, 58, 59, 60, 61, 62, 63, 0};

// What a backend is asked to show.
// The fewest terminal rows the programs lay their screens out for.
inline constexpr int kMinHostRows = 24;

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
  // The key that changes the screen size, named by the notice a terminal
  // too small for the screen shows; 0 when the program has none.
  char sizeKey = 0;
  bool operator==(const Frame&) const = default;
};

}  // namespace ql3
