// Start-up of the maintenance program: memory, home, options, tag
// directory, configuration, display, and the first file.
#include <algorithm>
#include <optional>

#include "maint.h"
#include "strutil.h"
#include "sysfile.h"
#include "system.h"

namespace ql3 {

namespace {

// The tag directory with exactly one "/" at its end.
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Steps up to the configuration's tag directory; false after a fatal stop.
bool FindTagDirectory(Maint& m) {
  std::optional<std::string> field =
      ReadBytesAt(m.home.configPath, kPosTagDirectory, kTagDirectoryWidth);
  std::string raw = field.value_or(std::string(kTagDirectoryWidth, ' '));
  // The field is code page 437; the directory's name on disk is UTF-8.
  std::string dir = NameOnDisk(TrimRight(raw));
  if (dir.empty() || !Exists(dir)) {
    FatalExit(m, "Tag directory " + raw + " not found");
    return false;
  }
  m.tagDir = WithSlash(dir);
  if (CountMatches(m.tagDir + "*.TAG") == 0) {
    FatalExit(m, "No tag files found in " + ShownName(m.tagDir));
    return false;
  }
  return true;
}

// The first file: the picker when there is a choice; otherwise the one tag file,
// whatever its name, unless it cannot be read (the picker then says so).
void FirstFile(Maint& m) {
  std::vector<std::string> names = ListMatches(m.tagDir + "*.TAG");
  if (names.size() > 1 || !IsReadable(m.tagDir + names.front()))
    OpenFilePicker(m, 1);
  else
    LoadIntoWindow(m, 1, names.front());
}

}  // namespace

bool StartMaintenance(Maint& m, const std::vector<std::string>& args) {
  if (FreeMemory() < kMaintMinFreeMemory) {
    FatalExit(m, "Insufficient DOS memory to run QL3Maint");
    return false;
  }
  m.home = FindHome();
  if (!m.home.found) {
    FatalExit(m, "Cannot find QL30.CFG configuration file.");
    return false;
  }
  // A file of another length is not a configuration: its fields would be
  // read from the wrong places.
  if (FileLength(m.home.configPath) != long(kConfigSize)) {
    FatalExit(m, "Invalid or corrupted QL30.CFG configuration file.");
    return false;
  }
  m.options = ReadDisplayOptions(args);
  if (!FindTagDirectory(m)) return false;
  DetectDisplay(m.con, m.display, m.options.ega, m.options.vga);
  LoadConfig(m.home.configPath, m.image, m.cfg, m.display.egaClass || m.display.vgaClass,
             m.display.vgaClass);
  m.cs.set = std::max<int>(1, m.cfg.MaintSet);
  m.tagDir = WithSlash(NameOnDisk(m.cfg.TagDirectory));
  // Messages before the screen is built use the set's colours.
  for (int i = 1; i <= kColourItemCount; ++i)
    m.cs.colour[size_t(i)] = m.cfg.Colors[size_t(m.cs.set)][size_t(i)];
  SetUpDisplay(m);
  if (CountMatches(m.tagDir + "*.TAG") == 0) {
    MessageWait(m, " No tag files found ");
    FatalExit(m, " No tag files found ");
    return false;
  }
  SetUpMouse(m);
  m.active = 1;
  m.started = true;
  LoadColourSet(m, m.cs.set);
  FirstFile(m);
  return !m.ended;
}

int RunMaintenance(Maint& m, const std::vector<std::string>& args) {
  m.con.OnForcedEnd([&m] { KeepUnsavedWindows(m); });
  if (StartMaintenance(m, args)) CommandLoop(m);
  return m.fatal ? 1 : 0;
}

}  // namespace ql3
