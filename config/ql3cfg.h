// The configuration program's run state and its modules.
//
// One CfgProgram lives for the run; the editors keep what they remember
// between visits here, so a test can build one on a headless console.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config.h"
#include "crayola.h"
#include "console.h"
#include "display_setup.h"
#include "home.h"
#include "pictureslots.h"
#include "readkey.h"
#include "uicolours.h"

namespace ql3 {

// Picture slots: the logo, then the four screens of QL3CFG.SCR.
enum Slot : int { kSlotLogo = 1, kSlotParams = 2, kSlotColours = 3, kSlotMouse = 4, kSlotPalette = 5 };

// The whole command line names at most one of these.
enum class CfgOption { kNone, kBw, kCga, kEga, kHib };

// The program's files, found and checked before the screen is touched.
struct CfgFiles {
  HomeLocation home;
  std::string scrPath, lgoPath, cfgPath;  // as shown in messages
  std::string scr, lgo, cfg;              // as found on disk
};

struct CfgProgram {
  explicit CfgProgram(Console& c) : con(c) {}
  Console& con;

  // ---- start-up ----
  CfgFiles files;
  CfgOption option = CfgOption::kNone;
  ConfigImage image{};
  ConfigRecord cfg;
  DisplayState display;  // adapter, class, mouse and palette kept for the end
  int maxLevel = 0;      // palette levels: 3 EGA-class, 63 VGA-class
  bool bw = false, hib = false;
  bool blinkingOff = false;
  UiColours ui;
  PictureSlots slots{5};
  int logoCount = 0, logo = 1;
  KeyReader rd;

  // ---- main menu ----
  int menuChoice = 1;
  int exitStatus = 0;  // not 0 when QL30.CFG could not be saved at the end

  // ---- editors: what they remember between visits ----
  int paramsFocus = 1;
  int mouseFocus = 1;
  int announcedLeft = 0;  // the left-handed setting last announced
  CrayolaMemory crayola;
};

// ---- start-up and the main menu (startup.cpp, mainmenu.cpp, logo.cpp) ----
// Finds the home directory and checks the program's files; the lines to
// print when the program cannot start (none when it can).
std::vector<std::string> LocateFiles(CfgFiles& files);
CfgOption ParseOption(const std::vector<std::string>& args);
// Runs the program on `con` (program name excluded from `args`); returns
// the exit status. Start-up failures are printed on the console.
int RunConfig(Console& con, const std::vector<std::string>& args);
void MainMenu(CfgProgram& p);
// Writes QL30.CFG back on leaving; false when the save failed and the
// user stays in the menu (savesettings.cpp).
bool SaveSettings(CfgProgram& p);
// Says at start-up that QL30.CFG is read-only, when it is.
void WarnReadOnlyConfig(CfgProgram& p);
// Reads logo `k` into slot 1; false when it cannot be read.
bool LoadLogo(CfgProgram& p, int k);
// The next logo (wrapping), remembered in byte 1 of the logo file.
void NextLogo(CfgProgram& p);
std::string LogoHelp(const CfgProgram& p);

// ---- shared by the editors (editkit.cpp) ----
// Moves the focus frame from box `from` (none when null) to box `to`.
void MoveFocusFrame(CfgProgram& p, const Zone* from, const Zone& to);
// In monochrome mode, every cell in attribute 8 gets 7.
void MonochromeScreen(CfgProgram& p);
int FrameDim(const CfgProgram& p);
// Applies the mouse options of the record to the mouse: buttons, double
// click delay, speeds and, with `pointer`, the pointer character.
void ApplyMouseOptions(CfgProgram& p, bool pointer);
void SetPointerChar(CfgProgram& p, int ch);
// An editor's changes as it is left without Enter: without a change nothing
// is asked; with one, `question` decides: Y runs `keep` (when given), N
// `putBack`.
void AskToKeepChanges(CfgProgram& p, const char* question, bool changed,
                      const std::function<void()>& keep, const std::function<void()>& putBack);

// ---- the editors ----
void ParamsEditor(CfgProgram& p);  // params.cpp
void MouseEditor(CfgProgram& p);   // mouseopts.cpp
void TestTrack(CfgProgram& p);     // testtrack.cpp

}  // namespace ql3
