// The tag-file maintenance program's run state and its modules.
//
// One Maint lives for the run: the two windows and the program state. A
// test builds one on a headless console and drives it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colour_set.h"
#include "config.h"
#include "console.h"
#include "display_setup.h"
#include "home.h"
#include "list_picker.h"
#include "list_screen.h"
#include "menu_table.h"
#include "dialogs.h"
#include "system.h"
#include "tagfilelist.h"
#include "tagwindow.h"

namespace ql3 {

inline constexpr long kMaintMinFreeMemory = 150000;
inline constexpr char kMaintBanner[] = "QL 3.0 Tag File Maintenance Program -";
inline constexpr char kTerminatedLine[] = "QL3Maint terminated due to above error.";

// What the list on the right shows.
enum class MaintMode { kList, kPicker };

struct Maint {
  explicit Maint(Console& c) : con(c) {}
  Console& con;

  // ---- start-up ----
  DisplayOptions options;
  HomeLocation home;
  ConfigImage image{};
  ConfigRecord cfg;
  DisplayState display;
  int rows = 25, cols = 80;
  bool blinkingOff = false;
  std::string tagDir;  // ends with exactly one "/"
  bool started = false;
  bool ended = false;   // the program has ended; the loop stops
  bool fatal = false;   // it ended through FatalExit
  std::string fatalText;
  std::string settingsNotKept;  // why QL30.CFG could not be written at the end

  // ---- the windows ----
  std::array<TagWindow, 3> win;  // [1] and [2]
  int active = 1;
  ListView view;  // the active list's highlight
  MaintMode mode = MaintMode::kList;
  int loadTarget = 1;
  std::vector<TagFileEntry> entries;  // the picker's; entry 1 is "[New File]"
  std::string pickerItems;  // the entries' titles, one after another
  bool watchArmed = false;

  // ---- commands ----
  std::string clipboard;
  bool pasteMode = false;
  std::string searchString;
  bool shiftHeld = false, ctrlHeld = false;
  int key = 0;     // the key of the command running
  int handOn = 0;  // a key the command hands on: the loop runs it next
  bool redraw = true;  // the list picker draws on its next call

  // ---- colour set ----
  ColourSetInUse cs;
  bool setChanged = false;
  int lastPct = -1;
  PickerState picker;
  MessageSlot msg;

  TagWindow& Active() { return win[size_t(active)]; }
  TagWindow& Other() { return win[size_t(3 - active)]; }
  int Param(int i) const { return cfg.ProgramParams[size_t(i)]; }
  int Colour(int item) const { return cs.colour[size_t(item)]; }
  int Style(int i) const { return cs.style[size_t(i)]; }
  int Count() const;     // items of the list on screen
  int MaxRows() const;   // list rows the window can show
  int Visible() const;   // rows it shows now
};

// ---- start-up and the end (startup.cpp, exit.cpp) ----
// Runs the program with its arguments (program name excluded); returns the
// exit status. A fatal stop before the screen leaves its text in
// m.fatalText.
int RunMaintenance(Maint& m, const std::vector<std::string>& args);
// Start-up to the first screen; false when it ended the program.
bool StartMaintenance(Maint& m, const std::vector<std::string>& args);
void ExitMaintenance(Maint& m);
void FatalExit(Maint& m, const std::string& message);

// ---- display and screen (display.cpp, screen.cpp, statusline.cpp) ----
// Row count, palette to restore and blinking at start-up.
void SetUpDisplay(Maint& m);
void SetUpMouse(Maint& m);
// Gives the screen rows, palette, blinking and mouse back.
void RestoreDisplay(Maint& m);
// Takes colour set `set`: colours, palette, menu geometry; fills and redraws.
void LoadColourSet(Maint& m, int set);
// The columns the list window stands in.
inline constexpr ListGeometry kMaintListGeometry{25};
// The list screen as the program has it now: its colours, the rows it shows.
ListScreen MaintListScreen(const Maint& m);
void DrawScreen(Maint& m);
void DrawStatusLine(Maint& m);
void DrawTitleLine(Maint& m);
void UpdateThumb(Maint& m, bool force = false);
// One call of the list picker over the window with `countEvent` as it
// takes it; row and col come back with a click's cell.
void PickList(Maint& m, int& countEvent, int& row, int& col);
// Draws the list now.
void DrawList(Maint& m);
void NextScreenSize(Maint& m);
// A primary click in the scroll bar column.
void ScrollBarClick(Maint& m, int row, int col);
// The menu button under a cell (0 for none), and a button's flash.
int SlotAt(const Maint& m, int row, int col);
void FlashSlot(Maint& m, int slot);

// ---- the command loop (commandloop.cpp) ----
void CommandLoop(Maint& m);
void SwitchWindow(Maint& m);

// ---- the file picker (filepicker.cpp) ----
void OpenFilePicker(Maint& m, int target);
// The load keys: window `target` is the one to load, and its picker opens
// unless Shift is held.
void LoadCommand(Maint& m, int target);
// Back to the active window's list, as it was.
void ClosePicker(Maint& m);
void ChoosePickerEntry(Maint& m);

// ---- loading and saving (loadwindow.cpp, savewindow.cpp) ----
// False when the file was refused and the program is ending.
bool LoadIntoWindow(Maint& m, int window, const std::string& name);
// False when the save failed: the window stays changed, the user was told.
bool SaveWindowFile(Maint& m, int window);
// Offers to save a changed window; false only when the save failed.
bool AskSave(Maint& m, int window);
// After a failed save at the end: the window's taglines go to a new
// recovery copy, when the user agrees (or without asking); false when the
// user stays or the copy could not be written either.
bool KeepUnsavedWindow(Maint& m, int window, bool ask);
// Writes the recovery copies of changed windows at a forced end.
void KeepUnsavedWindows(Maint& m);

// ---- messages (messages.cpp) ----
void Message(Maint& m, const std::string& text, int ticks);
void MessageWait(Maint& m, const std::string& text);
void InfoMessage(Maint& m, const std::string& text, int ticks);
// A yes/no question; true on Y.
bool Ask(Maint& m, const std::string& question, char defaultAnswer, int colourItem);

}  // namespace ql3
