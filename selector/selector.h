// The tagline selector's run state and its modules.
//
// One Selector lives for the run. Everything the original kept in globals
// is here, so a test can build one on a headless console and drive it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "colour_set.h"
#include "config.h"
#include "console.h"
#include "display_setup.h"
#include "dtmeta.h"
#include "home.h"
#include "keptlines.h"
#include "listpick.h"
#include "listwindow.h"
#include "ql3subs.h"
#include "tagfilelist.h"
#include "tune.h"
#include "transform.h"

namespace ql3 {

inline constexpr int kTagWidth = 50;
inline constexpr int kMaxCapacity = 1210;
inline constexpr int kMaxLimit = 1200;
inline constexpr long kMinFreeMemory = 24000;

// The tagline table of the tag file in use.
struct TagTable {
  // Records 0..capacity+1, 50 characters each, one after another; record 0
  // is unused, so the picker sees record 1 as its first item.
  std::string data;
  std::vector<int16_t> index;        // one per record, for the search
  int capacity = 0;
  int limit = 0;
  int count = 0;
  std::string fileName;  // up to 12 characters, no directory
  std::string path;      // tag directory + file name, as found on disk
  std::string lineEnd = "\r\n";  // the file's own line end, kept on a save
  TextForm form;         // the file's encoding, kept on a save
  KeptLines kept;        // lines a save writes back as they were read
  std::string firstLine;
  std::string title;
  bool untitled = false;
  bool firstLineComplete = false;
  bool editingDisabled = false;
  bool edited = false;
  bool deleted = false;
  bool fileListStale = true;

  std::string Record(int i) const { return data.substr(size_t(i) * 50, 50); }
  void SetRecord(int i, const std::string& text);  // padded or cut to 50
  std::string_view Items() const { return std::string_view(data).substr(50); }
};

// Settings written back into QL30.CFG at exit when their mark is set.
struct ConfigChanges {
  bool soundSwitches = false;
  bool lastTagFile = false;
  bool lastTagline = false;
  bool stolenSize = false;
  bool rows = false;
  bool frameFile = false;
  bool tuneFile = false;
};

// Command-line options.
struct SelectorOptions {
  bool hib = false;
  bool ega = false;
  bool vga = false;
};

// How the tagline goes back to the reader.
struct ReaderBlock {
  int mode = 0;  // > 0: interface block (version + 1); otherwise the reply file
  uint16_t segS = 0;
  uint16_t segT = 0;
};

// The display and the colour set in use are the shared parts of the run
// state that the display and colour-set routines take.
struct Selector : DisplayState, ColourSetInUse {
  explicit Selector(Console& c) : con(c) {}
  Console& con;

  // ---- start-up ----
  SelectorOptions options;
  HomeLocation home;
  ConfigImage image{};
  ConfigRecord cfg;
  int rows = 25, cols = 80;
  std::string tagDir;  // TagDirectory with "/" appended
  int tagFileCount = 0;
  std::string tunePath, framePath;
  TunePlayerState tunes;
  bool stolenWatch = false;
  bool highlightLast = false;  // STOLEN.TAG grew: show its newest tagline
  ConfigChanges configChanges;
  ReaderBlock reader;
  bool toStdout = false;      // the pick goes to standard output, not to the reader
  std::string handedText;     // what was delivered, macros filled in
  bool quitting = false;

  // ---- tag file ----
  TagTable tags;

  // ---- colour set in use (set, colour, style and hot colours: ColourSetInUse) ----
  int startSet = 1;

  // ---- browse screen ----
  int spacing = 2;
  std::vector<Zone> menuZones;
  int current = 1, top = 1;
  int event = 0;
  bool redraw = true;  // the picker draws the list on its next call
  bool shiftHeld = false, ctrlHeld = false;
  int windowRow = 4, windowCol = 28;
  int hotMarker = 0;
  int searchCount = 0;
  bool fileListShown = false;
  bool transformActive = false;
  bool lastTagShown = false;
  bool panelShown = false;  // the diagnostic panel covers the menu's last rows
  int coveredIndex = 0;
  std::string coveredText;
  bool insertMode = false;
  bool keepSearchText = false;
  bool soundOn = false;
  bool tuneOn = false;
  bool pointerReturn = false;
  int pointerReturnCol = 0;
  PickerState picker;
  int lastPct = -1;
  bool delivered = false;
  bool handedFromTransform = false;
  int transformIndex = 0;
  std::string transformOriginal;
  std::string transformText;
  TransformState transform;  // the transform menu (transform.h)
  MessageSlot msg;
  DtMetaState dtState;

  // ---- search window and tag-file list (search.cpp, filelist.cpp) ----
  std::string searchField = std::string(kTagWidth, ' ');  // kept for the run
  // The full list's view while a search window or the file list is up.
  int savedCount = 0, savedCurrent = 1, savedTop = 1;
  std::string savedTitle;
  std::vector<TagFileEntry> fileList;  // rebuilt when tags.fileListStale
  bool toldListCut = false;  // "Too many tag files" is shown once a run
  std::string setAside;  // the records the file list's titles cover

  // ---- random pick and Gruvo (randompick.cpp) ----
  int gruvoPresses = 0;
  bool gruvoFeed = false;  // Gruvo typed its keys; stays set for the run

  int Param(int i) const { return cfg.ProgramParams[size_t(i)]; }
  int Visible() const;  // v: the smaller of the count and R - 5
};

// ---- start-up and shutdown (startup.cpp) ----
// What a run tells its caller: whether start-up got through, and the pick.
struct SelectorRun {
  bool toStdout = false;   // in: no reply file, no interface block
  bool started = false;    // start-up got through to the browse screen
  bool delivered = false;  // a tagline was handed over
  std::string text;        // it, macros filled in, trailing blanks removed
  std::string fileBytes;   // it as its UTF-8 file holds it, when the file's line
                           // is kept as read (characters code page 437 lacks)
};
// Runs the selector on `con` with the command-line arguments (program name
// excluded). Returns the exit status.
int RunSelector(Console& con, const std::vector<std::string>& args);
// The same, telling the caller how the run went (and taking the pick for
// standard output when `run.toStdout` is set).
int RunSelectorWith(Console& con, const std::vector<std::string>& args, SelectorRun& run);
void Shutdown(Selector& s);
// Table sizing from the free memory: capacity and limit.
void SizeTable(long freeBytes, int& capacity, int& limit);
// The main-menu spacing for a screen height.
int MenuSpacing(int rows);

// ---- messages ----
void Message(Selector& s, const std::string& text, int ticks);
void MessageWait(Selector& s, const std::string& text);

// ---- tag files (tagtable.cpp) ----
void LoadTagFile(Selector& s);
void SaveTagFileIfChanged(Selector& s);
// When the run is ended from outside with unsaved changes, they are kept
// in the tag file's recovery copy (the file itself stays as it was).
void KeepUnsavedTags(Selector& s);
void AllocateTable(TagTable& t, int capacity, int limit);

// ---- search (search.cpp) ----
// S: prompts on the bottom row, searches and opens the search window.
void SearchTags(Selector& s);
// Puts the table back into its full order and the full list's view back;
// redraws unless the selector is quitting.
void CloseSearchWindow(Selector& s);

// ---- editing and the tag-file list (edit.cpp, filelist.cpp) ----
void EditTag(Selector& s);    // E; inserts when insert mode is set
void DeleteTag(Selector& s);  // D
void ShowTagFileList(Selector& s);  // T
void OpenListedFile(Selector& s);   // Enter or double click in the list
void LeaveFileList(Selector& s);    // Esc, Q, secondary button in the list

// ---- browse gadgets (tagwindow.cpp, gadgets.cpp) ----
// A primary click anywhere: true when the scroll bar (column 78, more than
// 3 taglines) took it.
bool ScrollBarClick(Selector& s, int row, int col);
// A key in the tag-file list: true when it matched a hot letter (the file
// is then opened as by Enter).
bool FileListLetterJump(Selector& s, int key);
// Shift + letter or digit: the next tagline (or list entry) starting with it.
void LetterJump(Selector& s, int key);
// Shows the diagnostic panel while Scroll Lock is on; takes it off the
// menu once Scroll Lock is off.
void DiagnosticPanel(Selector& s);
// The colour-set keys; true when `ev` was one.
bool ColourSetKey(Selector& s, int ev);
void ScreenSize(Selector& s);   // Z
bool RandomPick(Selector& s);   // C; true when the pick is to be delivered
void Gruvo(Selector& s);        // G

// ---- transforms (transform.cpp) ----
// B: the transform menu's loop; true when its result is to be delivered
// (the text is then in s.transformText).
bool TransformLoop(Selector& s);
// Draws the transform menu's buttons in the menu panel (while it is up).
void DrawTransformMenu(Selector& s);

// ---- colour sets (colourset.cpp) ----
// The set applied to the selector's colours and display (ApplyColourSet of
// the shared colour-set routines); the VGA colours follow with
// ApplyDacColours, after drawing.
void ApplyColourSet(Selector& s, int set);
void ApplyDacColours(Selector& s);

// ---- browse screen (browse.cpp) ----
void DrawBrowseScreen(Selector& s);
void DrawTopLine(Selector& s);

// ---- main menu (mainmenu.cpp) ----
void DrawMainMenu(Selector& s);
void LayoutMenuZones(Selector& s);
// Shows the button pressed when the menu flash is on and the menu is up.
void FlashButton(Selector& s, int button);
int MainMenuButtonRow(const Selector& s, int button);
// The button whose key `key` is; 0 for none.
int MainMenuButtonOfKey(int key);
// The button's hot key for one of its further keys (Ins, Del); any other
// key unchanged.
int MainMenuHotKey(int key);
// What a click on the button runs, as its command letter.
int MainMenuCommand(int button);

// ---- browse screen (browse.cpp), continued ----
void CommandLoop(Selector& s);
// One call of the list picker over the tagline window: draws the list when a
// redraw is due, returns the event (a-z upper-cased) with the window cell,
// Shift and Ctrl noted in `s`, and moves the thumb when the highlight moved.
int NextListEvent(Selector& s, int hotMarker);
void RestoreCoveredTag(Selector& s);

// ---- tagline window and its scroll bar (tagwindow.cpp) ----
// Where the tagline window stands and how it looks in the current set.
ListWindow TagListWindow(const Selector& s);
// How the picker shows the tagline (or tag-file) list in the current set.
ListLook TagListLook(const Selector& s, int hotMarker);
void DrawScrollBar(Selector& s);
void UpdateThumb(Selector& s, bool force = false);
extern const std::array<int, 58> kScrollTones;

// ---- tune player (tune.cpp) ----
// Plays the tune of the tune file before a hand-over and on request (W).
void PlayTune(Selector& s);
void ChooseTuneFile(Selector& s);  // F9

// ---- delivery (deliver.cpp) ----
ReaderBlock FindReaderBlock(const DosMemory& mem);
// Puts the tagline into the reader's 50-byte buffer (when the block says
// it has one) and sets the "QL" word that tells the reader it is there.
void HandToBlock(DosMemory& mem, const ReaderBlock& reader, const std::string& text);
std::string FillMacros(Selector& s, std::string text);
void DeliverTagline(Selector& s, const std::string& record);
void SendOffEffect(Selector& s, const std::string& text, int row);

}  // namespace ql3
