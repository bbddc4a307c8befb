// The selector's start-up, from the command line to the first browse screen,
// and its shutdown, back to the reader.
#include <algorithm>

#include "cfgnames.h"
#include "fatal.h"
#include "menu_table.h"
#include "selector.h"
#include "strutil.h"
#include "sysfile.h"
#include "system.h"
#include "textcode.h"

namespace ql3 {

namespace {

const char kReturnToReader[] = "Press any key to return to reader.....";

// A fatal stop after the message: the message waits for a key, and the
// stops after loading the configuration also print the return line.
void FatalStop(Selector& s, const std::string& text, bool returnLine) {
  NoteFatalStop(text);  // repeated on standard error once the terminal is back
  ShowMessage(s.con, text, 1, 0, s.con.Cols(), s.colour[kMessageColor]);
  if (!returnLine) return;
  s.con.PrintLine(kReturnToReader);
  int row = 0, col = 0;
  s.con.WaitKeyOrClick(row, col);
}

void ReadOptions(Selector& s, const std::vector<std::string>& args) {
  std::string tail = CommandTail(args);
  s.options.hib = Find(tail, "/HIB") > 0;
  s.options.ega = Find(tail, "/EGA") > 0;
  s.options.vga = Find(tail, "/VGA") > 0;
}

void SetStartRows(Selector& s) {
  int rows = StartRows(s, s.cfg.SelectorRows);
  if (!s.egaClass && !s.vgaClass && rows == s.con.Rows()) return;
  s.con.SetRows(rows);
  s.rows = s.con.Rows();
  s.cols = s.con.Cols();
}

void WatchStolenTags(Selector& s) {
  if (s.Param(kWatchStolenTags) <= 0) return;
  std::string stolen = s.tagDir + "STOLEN.TAG";
  long len = FileLength(ResolvePath(stolen));
  if (len < 0) return;  // no file: the watch is off for this run
  s.stolenWatch = true;
  if (len == s.cfg.StolenTagsSize) return;
  s.tags.fileName = "STOLEN.TAG";
  s.cfg.StolenTagsSize = int32_t(len);
  s.configChanges.stolenSize = true;
  s.configChanges.lastTagFile = true;
  s.highlightLast = true;
}

std::string BaseFilePath(const Selector& s, const FixedText<kFileBaseNameWidth>& name,
                         const char* ext) {
  return s.tagDir + NameOnDisk(name.Trimmed()) + ext;
}

// Start-up steps 2 to 22; false when a fatal stop ended the run.
bool StartUp(Selector& s, const std::vector<std::string>& args) {
  SystemRandom().Seed(uint16_t(s.con.Ticks() % 256));
  s.rows = std::max(25, s.con.Rows());
  s.cols = s.con.Cols();

  s.home = FindHome();
  if (!s.home.found) {
    FatalStop(s, " Critical error - Unable to locate QL30.CFG file ", false);
    return false;
  }
  if (FileLength(s.home.configPath) != long(kConfigSize)) {
    FatalStop(s, " Critical error - Invalid or corrupted QL30.CFG file ", false);
    return false;
  }
  ReadOptions(s, args);
  DetectDisplay(s.con, s, s.options.ega, s.options.vga);
  LoadConfig(s.home.configPath, s.image, s.cfg, s.egaClass || s.vgaClass, s.vgaClass);
  // Names in QL30.CFG are code page 437; the file system's are UTF-8.
  s.tagDir = NameOnDisk(s.cfg.TagDirectory) + "/";
  s.set = s.startSet = ClampSet(s.cfg.SelectorSet);
  // Messages before the browse screen use the colours of the set in use.
  for (int i = 1; i <= kColourItemCount; ++i)
    s.colour[size_t(i)] = s.cfg.Colors[size_t(s.set)][size_t(i)];

  // A reader's memory that cannot be shared: said once, then the reply file.
  const std::string& dosProblem = s.con.dosMemory().MapProblem();
  if (!dosProblem.empty()) Message(s, " QL3_DOSMEM not usable (" + dosProblem + ") - reply file used ", 36);

  if (CountMatches(s.tagDir + "*.TAG") == 0) {
    FatalStop(s, " No tag tiles found ", true);
    return false;
  }
  BuildRowChoices(s.con, s);
  SetStartRows(s);
  if (!s.sizeToggleDisabled) s.con.SetSizeKey('Z');
  if (s.options.hib || s.con.ColourScreen()) s.con.SetBlinking(false);
  s.spacing = MenuSpacing(s.rows);
  LayoutMenuZones(s);

  s.tags.fileName = s.Param(kStartWithDefaultTagFile) != 0
                        ? "QL.TAG"
                        : NameOnDisk(s.cfg.LastTagFile.Trimmed());
  s.tagFileCount = CountMatches(s.tagDir + "*.TAG");
  WatchStolenTags(s);

  if (s.toStdout) {
    s.reader.mode = 0;  // the pick goes to standard output: the reader is not involved
  } else if (s.Param(kFileHandover) <= 0) {
    s.reader = FindReaderBlock(s.con.dosMemory());
  }
  if (!s.toStdout && (s.Param(kFileHandover) > 0 || s.reader.mode <= 0)) {
    s.reader.mode = 0;
    s.con.dosMemory().SetByte(DosMemory::kCommArea, 'X');
  }

  long freeBytes = FreeMemory();
  if (freeBytes < kMinFreeMemory) {
    FatalStop(s, " Insufficient memory to run QL3 ", true);
    return false;
  }
  int capacity = 0, limit = 0;
  SizeTable(freeBytes, capacity, limit);

  SetUpMouse(s.con, s, s.cfg, s.rows, s.cols);
  SaveColourRegisters(s.con, s);
  s.tunePath = BaseFilePath(s, s.cfg.TuneFileName, ".TUN");
  s.framePath = BaseFilePath(s, s.cfg.FrameFileName, ".FRM");

  AllocateTable(s.tags, capacity, limit);
  s.soundOn = s.Param(kSoundEffects) > 0;
  s.tuneOn = s.Param(kTunePlayer) > 0;
  LoadTagFile(s);
  return true;
}

void RestoreScreen(Selector& s) {
  if (!s.sizeToggleDisabled && s.rows != s.rowsAtStart) s.con.SetRows(s.rowsAtStart);
  s.con.ClearScreen();
  s.con.ShowCursor();
  RestoreMouseAndPalette(s.con, s);
  if (s.options.hib || s.con.ColourScreen()) s.con.SetBlinking(true);
}

void WriteBack(Selector& s) {
  const std::string& path = s.home.configPath;
  if (s.configChanges.soundSwitches) {
    UpdateSoundEffects(path, s.soundOn);
    UpdateTunePlayer(path, s.tuneOn);
  }
  if (s.set != s.startSet) UpdateSelectorSet(path, s.set);
  // A name longer than the field, or one its code page 437 form would not
  // find again, is used for the run but not recorded.
  const std::string lastName = RecordableName(s.tags.fileName);
  if (s.configChanges.lastTagFile && FitsConfigField(lastName, kLastTagFileWidth))
    UpdateLastTagFile(path, lastName);
  if (s.configChanges.lastTagline) UpdateLastTagline(path, s.cfg.LastTagline.Text());
  if (s.configChanges.stolenSize) UpdateStolenTagsSize(path, s.cfg.StolenTagsSize);
  if (s.configChanges.rows && AdapterRows(s, s.rows)) UpdateSelectorRows(path, s.rows);
  if (s.configChanges.frameFile) UpdateFrameFileName(path, s.cfg.FrameFileName.Trimmed());
  if (s.configChanges.tuneFile) UpdateTuneFileName(path, s.cfg.TuneFileName.Trimmed());
}

}  // namespace

int Selector::Visible() const { return std::min(tags.count, rows - 5); }

void SizeTable(long freeBytes, int& capacity, int& limit) {
  long f = freeBytes;
  if (f < 82000) f -= 16000;
  long n = f / 50;
  if (n > kMaxCapacity) {
    capacity = kMaxCapacity;
    limit = kMaxLimit;
  } else {
    capacity = int(n);
    limit = int(n) - 10;
  }
}

int MenuSpacing(int rows) { return MenuRowStep(rows); }

void Message(Selector& s, const std::string& text, int ticks) {
  Say(s.con, s.msg, text, 0, ticks, s.con.Cols(), s.colour[kMessageColor]);
}

void MessageWait(Selector& s, const std::string& text) {
  Say(s.con, s.msg, text, 1, 0, s.con.Cols(), s.colour[kMessageColor]);
}

void Shutdown(Selector& s) {
  s.quitting = true;
  if (s.soundOn) ClosingSound(s.con);
  if (s.handedFromTransform && s.transformIndex >= 1 && s.transformIndex <= s.tags.count)
    s.tags.SetRecord(s.transformIndex, s.transformOriginal);
  RestoreCoveredTag(s);
  SaveTagFileIfChanged(s);
  RestoreScreen(s);
  WriteBack(s);
}

int RunSelector(Console& con, const std::vector<std::string>& args) {
  SelectorRun run;
  return RunSelectorWith(con, args, run);
}

int RunSelectorWith(Console& con, const std::vector<std::string>& args, SelectorRun& run) {
  Selector s(con);
  s.toStdout = run.toStdout;
  con.OnForcedEnd([&s] { KeepUnsavedTags(s); });
  // No field is edited at start-up or on the browse screen: no text cursor
  // until one is.
  con.HideCursor();
  if (!StartUp(s, args)) return kExitFatalStop;
  run.started = true;
  ApplyColourSet(s, s.set);
  DrawBrowseScreen(s);
  ApplyDacColours(s);
  CommandLoop(s);
  Shutdown(s);
  run.delivered = s.delivered;
  run.text = s.delivered ? TrimRight(s.handedText) : std::string();
  if (const KeptLine* k = s.delivered ? s.tags.kept.Find(run.text) : nullptr) {
    const std::string bytes = TrimRight(k->bytes);
    if (Utf8Length(bytes) == run.text.size()) run.fileBytes = bytes;
  }
  return kExitNormal;
}

}  // namespace ql3
