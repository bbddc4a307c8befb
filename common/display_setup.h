// The display a program runs on: its class, the row counts it offers and
// the next one of them, and the palette and mouse state saved at start-up
// and given back at exit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "colour_set.h"
#include "config.h"
#include "console.h"

namespace ql3 {

struct DisplayState {
  int adapter = 0;
  bool egaClass = false;
  bool vgaClass = false;
  int rowsAtStart = 25, colsAtStart = 80;
  int hostRows = 0;             // the terminal's rows at start; 0 when unknown
  std::vector<int> rowChoices;  // the row counts the screen-size switch offers
  bool sizeToggleDisabled = false;
  bool mousePresent = false;
  std::vector<uint8_t> savedMouse;
  std::array<uint8_t, 17> savedPalette{};
  std::array<std::array<int, 3>, 16> savedDac{};

  DisplayClass Class() const { return DisplayClass{egaClass, vgaClass}; }
};

// The adapter and its class; the /EGA and /VGA options claim a class.
void DetectDisplay(Console& con, DisplayState& d, bool egaOption, bool vgaOption);

// Notes the screen size at start and the row counts offered: 25 and 43 on
// EGA-class displays, 25, 28, 43 and 50 on VGA-class ones, none otherwise.
// The switch is off on other displays and on screens not 80 columns wide.
// A terminal of 24 rows or more whose row count is none of these adds it,
// in order, so that its own size is one press of the switch away.
void BuildRowChoices(Console& con, DisplayState& d);

// The choices again for the terminal's rows now: a terminal resized since
// the start offers its new row count in place of the old one.
void RefreshRowChoices(Console& con, DisplayState& d);

// `wanted` when it is one of the choices, otherwise 25.
int OfferedRows(const DisplayState& d, int wanted);

// The rows to start with: `wanted` when it is a choice the terminal holds,
// else the largest choice it holds, else its own rows when it has at least
// 24, else 25 (and the terminal shows a notice until it grows).
int StartRows(const DisplayState& d, int wanted);

// Whether `rows` is a size of the adapter itself, worth keeping in the
// configuration; a terminal's own row count is not.
bool AdapterRows(const DisplayState& d, int rows);

// The choice after `rows`; the first choice after the last one and after a
// row count that is not among them. `choices` must not be empty.
int NextRowCount(const std::vector<int>& choices, int rows);

// On VGA-class displays, saves the palette registers and the colour
// registers they point to.
void SaveColourRegisters(Console& con, DisplayState& d);

// Saves the mouse state, resets the mouse and sets it up as the
// configuration says, confined to the screen, the pointer at the top right.
void SetUpMouse(Console& con, DisplayState& d, const ConfigRecord& cfg, int rows, int cols);

// Gives back the mouse state and the palette: the saved registers on
// VGA-class displays, the default EGA palette on EGA-class ones.
void RestoreMouseAndPalette(Console& con, const DisplayState& d);

// Gives the screen back at exit: the rows it had at start, cleared, the text
// cursor shown, the mouse and palette as they were, and blinking on again
// when the program turned it off.
void RestoreDisplay(Console& con, const DisplayState& d, bool blinkingOff);

}  // namespace ql3
