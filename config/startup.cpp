// ql3cfg's start-up, from the command line to the logo under the menu bar,
// and its end.
#include <algorithm>

#include "ql3cfg.h"
#include "strutil.h"
#include "sysfile.h"
#include "system.h"

namespace ql3 {

namespace {

constexpr long kScreensBytes = 4 * long(kScreenPictureBytes);

std::string NotFound(const std::string& path) { return "QL3CFG - " + path + " file not found"; }

// The options name an adapter type; the class follows from it.
void Detect(CfgProgram& p) {
  if (p.option == CfgOption::kCga) p.con.ForceAdapter(kAdapterCga);
  if (p.option == CfgOption::kEga) p.con.ForceAdapter(kAdapterEga);
  DetectDisplay(p.con, p.display, false, false);
  p.maxLevel = p.display.vgaClass ? 63 : (p.display.egaClass ? 3 : 0);
}

void ChooseScheme(CfgProgram& p) {
  if (p.option == CfgOption::kBw || !p.con.ColourScreen()) p.bw = true;
  p.ui = p.bw ? MonochromeScheme() : ColourScheme();
  p.hib = p.option == CfgOption::kHib;
  if (p.display.adapter > 2 || p.hib) {
    p.con.SetBlinking(false);
    p.blinkingOff = true;
  }
}

// The pictures are 80 x 25. In a terminal of 24 rows each leaves out a blank
// row: the logos their last, the editors' screens row 3, under the help line.
void SetSpareRows(PictureSlots& slots) {
  slots.SetSpareRow(kSlotLogo, 25);
  for (int slot : {kSlotParams, kSlotColours, kSlotMouse, kSlotPalette}) slots.SetSpareRow(slot, 3);
}

void StartUp(CfgProgram& p) {
  SetSpareRows(p.slots);
  auto screens = ReadBytesAt(p.files.scr, 1, size_t(kScreensBytes));
  if (screens) p.slots.Fill(kSlotParams, *screens);
  Detect(p);
  FactoryConfig(p.cfg, p.display.adapter > 3);
  SaveColourRegisters(p.con, p.display);
  ChooseScheme(p);
  LoadConfig(p.files.cfg, p.image, p.cfg, p.display.egaClass || p.display.vgaClass,
             p.display.vgaClass);
  // The mouse is kept for the end, reset and set up as the file says.
  SetUpMouse(p.con, p.display, p.cfg, 25, 80);
  if (p.display.mousePresent) ApplyMouseOptions(p, true);
  auto first = ReadBytesAt(p.files.lgo, 1, 1);
  int k = first ? uint8_t((*first)[0]) : 1;
  if (k < 1 || k > p.logoCount) k = 1;
  LoadLogo(p, k);
  p.slots.Show(p.con, kSlotLogo);
  p.con.HideCursor();
  if (p.display.mousePresent) p.con.ShowPointer();
}

void End(CfgProgram& p) {
  p.con.ClearScreen();
  p.con.ShowCursor();
  if (p.display.mousePresent) p.con.HidePointer();
  RestoreMouseAndPalette(p.con, p.display);
  if (p.blinkingOff) p.con.SetBlinking(true);
}

}  // namespace

std::vector<std::string> LocateFiles(CfgFiles& f) {
  f.home = FindHome();
  if (!f.home.found) return {"", "Unable to locate QL30.CFG file.  Program terminated."};
  f.scrPath = f.home.home + "QL3CFG.SCR";
  f.lgoPath = f.home.home + "QL3CFG.LGO";
  f.cfgPath = f.home.configPath;
  f.scr = ResolvePath(f.scrPath);
  f.lgo = ResolvePath(f.lgoPath);
  f.cfg = ResolvePath(f.cfgPath);
  std::vector<std::string> lines;
  for (const auto* path : {&f.scr, &f.lgo, &f.cfg})
    if (FileLength(*path) < 0) lines.push_back(NotFound(*path));
  if (!lines.empty()) return lines;
  if (FileLength(f.cfg) != long(kConfigSize)) return {"Invalid QL30.CFG Configuration file"};
  // The pictures are read whole later; a file too short to hold them would
  // leave the screens half drawn.
  if (FileLength(f.scr) < kScreensBytes)
    return {"QL3CFG - " + f.scr + " is too short: it holds fewer than four screen pictures"};
  if (FileLength(f.lgo) < 1 + long(kScreenPictureBytes))
    return {"QL3CFG - " + f.lgo + " is too short: it holds no logo picture"};
  return {};
}

CfgOption ParseOption(const std::vector<std::string>& args) {
  std::string tail = Trim(CommandTail(args));
  if (tail == "/BW") return CfgOption::kBw;
  if (tail == "/CGA") return CfgOption::kCga;
  if (tail == "/EGA") return CfgOption::kEga;
  if (tail == "/HIB") return CfgOption::kHib;
  return CfgOption::kNone;
}

int RunConfig(Console& con, const std::vector<std::string>& args) {
  CfgProgram p(con);
  std::vector<std::string> lines = LocateFiles(p.files);
  if (!lines.empty()) {
    for (const std::string& l : lines) con.PrintLine(l);
    return 1;
  }
  p.logoCount = int((FileLength(p.files.lgo) - 1) / long(kScreenPictureBytes));
  p.option = ParseOption(args);
  StartUp(p);
  WarnReadOnlyConfig(p);
  MainMenu(p);
  End(p);
  return p.exitStatus;
}

}  // namespace ql3
