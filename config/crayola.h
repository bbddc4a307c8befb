// The colour editor and its tools: the set being edited with its snapshot
// and working styles, the "Faux QL" preview, the style choice lists, the
// palette editor and the galleries.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "config.h"
#include "console.h"

namespace ql3 {

struct CfgProgram;

// What a set held when work on it began: the change test and "N" use it.
struct SetSnapshot {
  std::array<int16_t, kColourItemCount + 1> colours{};
  std::array<int16_t, kPaletteEntries> ega{};
  std::array<std::array<int16_t, 4>, kPaletteEntries> dac{};
  std::array<int16_t, kStyleCount + 1> styles{};
};

// One gallery file: its name and title.
struct GalleryEntry {
  std::string path;
  std::string title;
};

// What the colour editor keeps between visits in one run.
struct CrayolaMemory {
  int item = 1;              // the current item of the next visit
  int repeatMs = 128;        // the palette editor's auto-repeat delay
  bool galleryRead = false;  // the gallery list is read once per run
  std::vector<GalleryEntry> gallery;
};

// The colour editor's work on one set.
struct SetWork {
  int set = 1;
  int item = 1;
  int focus = 1;                             // area 1 items, 2 foreground, 3 background
  std::array<int, kStyleCount + 1> style{};  // working style values
  SetSnapshot snap;
};

// ---- snapshots and the hardware palette (setpalette.cpp) ----
SetSnapshot TakeSnapshot(const ConfigRecord& cfg, int set);
// Puts the set's colours, palettes (as the display allows) and styles back.
void RestoreSnapshot(CfgProgram& p, int set, const SetSnapshot& s);
// Only the palettes of the set back from the snapshot.
void RestoreSnapshotPalette(CfgProgram& p, int set, const SetSnapshot& s);
// The set's EGA palette into the palette registers and, on VGA-class
// displays, its DAC colours into the colour registers they name.
void LoadSetPalette(CfgProgram& p, int set);
// The palette found at start-up.
void RestoreStartPalette(CfgProgram& p);

// ---- style choice lists (stylelists.cpp) ----
// The items whose style Space cycles: 4, 9, 10, 11 and 15.
bool IsStyleItem(int item);
// The position (from 1; 0 when not in the list) of the item's working style.
int StylePosition(int item, const std::array<int, kStyleCount + 1>& style);
// One step (+1 or -1, wrapping) through the item's list.
void CycleStyle(int item, int step, std::array<int, kStyleCount + 1>& style);

// ---- the preview (fauxql.cpp) ----
// Draws the whole "Faux QL" preview of set `set` with working styles.
void DrawFauxQL(Console& con, const ConfigRecord& cfg, int set,
                const std::array<int, kStyleCount + 1>& style);
// The item a click at (row, col) of the preview selects, or 0.
int FauxQLItemAt(int row, int col, int frameStyle);
// The pointer of the preview: PointerChar in PointerColor, or inverting.
void SetPreviewPointer(Console& con, int ch, int colour);

// ---- the tools ----
void PaletteEditor(CfgProgram& p, SetWork& w);  // paletteedit.cpp
// Returns true when a file was loaded.
bool Gallery(CfgProgram& p, SetWork& w);  // gallery.cpp
std::string GalleryPattern(const std::string& home, int adapter);

// The colour editor (colouredit.cpp).
void ColourEditor(CfgProgram& p);

}  // namespace ql3
