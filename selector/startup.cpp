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
  ShowMessage(s.con, text, 1, 0, s.con.Cols(), s.Colour(kMessageColor));
  if (!returnLine) return;
  s.con.PrintLine(kReturnToReader);
  int row = 0, col = 0;
  s.con.WaitKeyOrClick(row, col);
}

void ReadOptions(Selector& s, const std::vector<std::string>& args) {
  DisplayOptions o = ReadDisplayOptions(args);
  s.start.options = {o.hib, o.ega, o.vga};
}

void SetStartRows(Selector& s) {
  int rows = StartRows(s.display, s.cfg.SelectorRows);
  if (!s.display.egaClass && !s.display.vgaClass && rows == s.con.Rows()) return;
  s.con.SetRows(rows);
  s.rows = s.con.Rows();
  s.cols = s.con.Cols();
}

void WatchStolenTags(Selector& s) {
  if (s.Param(kWatchStolenTags) <= 0) return;
  std::string stolen = s.tagDir + "STOLEN.TAG";
  long len = FileLength(ResolvePath(stolen));
  if (len < 0) return;  // no file: the watch is off for this run
  if (len == s.cfg.StolenTagsSize) return;
  s.tags.fileName = "STOLEN.TAG";
  s.cfg.StolenTagsSize = int32_t(len);
  s.configChanges.stolenSize = true;
  s.configChanges.lastTagFile = true;
  s.start.highlightLast = true;
}

// A name that is a path is refused: no file of it is ever read.
std::string BaseFilePath(Selector& s, const FixedText<kFileBaseNameWidth>& name, const char* ext) {
  const std::string base = name.Trimmed();
  if (!IsPlainFileName(base)) {
    Message(s, RefusedNameText(base + ext, "not used"), 36);
    return "";
  }
  return s.tagDir + NameOnDisk(base) + ext;
}

// Everything before the browse screen: options, display, configuration,
// tag directory, reader, screen rows and the first tag file; false when a
// fatal stop ended the run.
bool StartUp(Selector& s, const std::vector<std::string>& args) {
  SystemRandom().Seed(uint16_t(s.con.Ticks() % 256));
  s.rows = std::max(25, s.con.Rows());
  s.cols = s.con.Cols();

  SelectorStartUp& start = s.start;
  start.home = FindHome();
  if (!start.home.found) {
    FatalStop(s, " Critical error - Unable to locate QL30.CFG file ", false);
    return false;
  }
  if (FileLength(start.home.configPath) != long(kConfigSize)) {
    FatalStop(s, " Critical error - Invalid or corrupted QL30.CFG file ", false);
    return false;
  }
  ReadOptions(s, args);
  DetectDisplay(s.con, s.display, start.options.ega, start.options.vga);
  LoadConfig(start.home.configPath, start.image, s.cfg, s.display.egaClass || s.display.vgaClass,
             s.display.vgaClass);
  // Names in QL30.CFG are code page 437; the file system's are UTF-8.
  s.tagDir = NameOnDisk(s.cfg.TagDirectory) + "/";
  s.cs.set = start.set = ClampSet(s.cfg.SelectorSet);
  // Messages before the browse screen use the colours of the set in use.
  for (int i = 1; i <= kColourItemCount; ++i)
    s.cs.colour[size_t(i)] = s.cfg.Colors[size_t(s.cs.set)][size_t(i)];

  // A reader's memory that cannot be shared: said once, then the reply file.
  const std::string& dosProblem = s.con.dosMemory().MapProblem();
  if (!dosProblem.empty()) Message(s, " QL3_DOSMEM not usable (" + dosProblem + ") - reply file used ", 36);

  if (CountMatches(s.tagDir + "*.TAG") == 0) {
    FatalStop(s, " No tag files found ", true);
    return false;
  }
  BuildRowChoices(s.con, s.display);
  SetStartRows(s);
  if (!s.display.sizeToggleDisabled) s.con.SetSizeKey('Z');
  if (start.options.hib || s.con.ColourScreen()) s.con.SetBlinking(false);
  s.menu.spacing = MenuSpacing(s.rows);
  LayoutMenuZones(s);

  s.tags.fileName = s.Param(kStartWithDefaultTagFile) != 0
                        ? "QL.TAG"
                        : NameOnDisk(s.cfg.LastTagFile.Trimmed());
  s.tagFileCount = CountMatches(s.tagDir + "*.TAG");
  WatchStolenTags(s);

  if (start.toStdout) {
    start.reader.mode = 0;  // the pick goes to standard output: the reader is not involved
  } else if (s.Param(kFileHandover) <= 0) {
    start.reader = FindReaderBlock(s.con.dosMemory());
  }
  if (!start.toStdout && (s.Param(kFileHandover) > 0 || start.reader.mode <= 0)) {
    start.reader.mode = 0;
    s.con.dosMemory().SetByte(DosMemory::kCommArea, 'X');
  }

  long freeBytes = FreeMemory();
  if (freeBytes < kMinFreeMemory) {
    FatalStop(s, " Insufficient memory to run QL3 ", true);
    return false;
  }
  int capacity = 0, limit = 0;
  SizeTable(freeBytes, capacity, limit);

  SetUpMouse(s.con, s.display, s.cfg, s.rows, s.cols);
  SaveColourRegisters(s.con, s.display);
  s.tunes.path = BaseFilePath(s, s.cfg.TuneFileName, ".TUN");
  s.transform.framePath = BaseFilePath(s, s.cfg.FrameFileName, ".FRM");

  AllocateTable(s.tags, capacity, limit);
  s.soundOn = s.Param(kSoundEffects) > 0;
  s.tuneOn = s.Param(kTunePlayer) > 0;
  LoadTagFile(s);
  return true;
}

// The settings the run changed go back into QL30.CFG in one safe write.
FileResult WriteBack(Selector& s) {
  ConfigUpdate u;
  if (s.configChanges.soundSwitches) {
    u.SoundEffects(s.soundOn);
    u.TunePlayer(s.tuneOn);
  }
  if (s.cs.set != s.start.set) u.SelectorSet(s.cs.set);
  // A name longer than the field, or one its code page 437 form would not
  // find again, is used for the run but not recorded.
  const std::string lastName = RecordableName(s.tags.fileName);
  if (s.configChanges.lastTagFile && FitsConfigField(lastName, kLastTagFileWidth))
    u.LastTagFile(lastName);
  if (s.configChanges.lastTagline) u.LastTagline(s.cfg.LastTagline.Text());
  if (s.configChanges.stolenSize) u.StolenTagsSize(s.cfg.StolenTagsSize);
  if (s.configChanges.rows && AdapterRows(s.display, s.rows)) u.SelectorRows(s.rows);
  if (s.configChanges.frameFile) u.FrameFileName(s.cfg.FrameFileName.Trimmed());
  if (s.configChanges.tuneFile) u.TuneFileName(s.cfg.TuneFileName.Trimmed());
  return u.WriteTo(s.start.home.configPath);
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
  TagListScreen(s).Message(s.con, s.msg, text, ticks);
}

void MessageWait(Selector& s, const std::string& text) {
  TagListScreen(s).MessageWait(s.con, s.msg, text);
}

bool Shutdown(Selector& s) {
  s.quitting = true;
  if (s.soundOn && s.start.effects) ClosingSound(s.con);
  const TransformState& t = s.transform;
  if (t.handed && t.handedIndex >= 1 && t.handedIndex <= s.tags.count)
    s.tags.SetRecord(t.handedIndex, t.handedOriginal);
  RestoreCoveredTag(s);
  // A failed save never ends the run with the edits unkept: the user
  // leaves with a recovery copy or stays to try again.
  if (!SaveTagFileIfChanged(s) && !LeaveAfterFailedSave(s)) {
    s.quitting = s.delivered = false;
    s.transform.handed = false;
    DrawBrowseScreen(s);
    return false;
  }
  bool blinkingOff = s.start.options.hib || s.con.ColourScreen();
  RestoreDisplay(s.con, s.display, blinkingOff);
  return true;
}

int RunSelector(Console& con, const std::vector<std::string>& args) {
  SelectorRun run;
  return RunSelectorWith(con, args, run);
}

int RunSelectorWith(Console& con, const std::vector<std::string>& args, SelectorRun& run) {
  Selector s(con);
  s.start.toStdout = run.toStdout;
  s.start.effects = run.effects;
  con.OnForcedEnd([&s] { KeepUnsavedTags(s); });
  // No field is edited at start-up or on the browse screen: no text cursor
  // until one is.
  con.HideCursor();
  if (!StartUp(s, args)) return kExitFatalStop;
  run.started = true;
  ApplyColourSet(s, s.cs.set);
  DrawBrowseScreen(s);
  ApplyDacColours(s);
  do {
    CommandLoop(s);
  } while (!Shutdown(s));
  // What the user came for is delivered even when the settings cannot be
  // written: the failure is only reported.
  FileResult kept = WriteBack(s);
  if (!kept) run.settingsNotKept = kept.error;
  // A pick handed over before the user went back to the list still stands.
  run.delivered = !s.handedText.empty();
  run.text = run.delivered ? TrimRight(s.handedText) : std::string();
  if (const KeptLine* k = run.delivered ? s.tags.kept.Find(run.text) : nullptr) {
    const std::string bytes = TrimRight(k->bytes);
    if (Utf8Length(bytes) == run.text.size()) run.fileBytes = bytes;
  }
  return kExitNormal;
}

}  // namespace ql3
