// The tagline selector's run state and its modules.
//
// One Selector lives for the run, so a test can build one on a headless
// console and drive it. What belongs to one screen or mode is in that
// mode's struct.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour_set.h"
#include "config.h"
#include "console.h"
#include "display_setup.h"
#include "date_macros.h"
#include "home.h"
#include "keptlines.h"
#include "list_picker.h"
#include "list_screen.h"
#include "dialogs.h"
#include "savedview.h"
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

// What start-up found that the run keeps to its end: the options, the
// home, the configuration as read, the reader's block and the colour set
// the run began with.
struct SelectorStartUp {
  SelectorOptions options;
  HomeLocation home;
  ConfigImage image{};
  ReaderBlock reader;
  bool toStdout = false;  // the pick goes to standard output, not to the reader
  bool effects = true;    // the hand-over tune, the send-off and the closing sweep
  int set = 1;
  bool highlightLast = false;  // STOLEN.TAG grew: show its newest tagline
};

// What the browse screen shows. The transform menu lies over the tag list
// or a search window (TransformState::under), the Hall of Frame over the
// transform menu.
enum class BrowseMode {
  kTagList,        // the tag file's taglines beside the main menu
  kSearchWindow,   // the matches of a search (SearchWindow)
  kFileList,       // the tag files to choose from (FileList), no menu
  kTransformMenu,  // the transform menu beside the taglines (TransformState)
  kHallOfFrame,    // the framed lines to choose from (TransformState::hall)
};

// The search: the text searched for, kept for the run, and while the search
// window is up the matches moved to the front of the table.
struct SearchWindow {
  std::string field = std::string(kTagWidth, ' ');
  bool keepText = false;  // the next prompt starts with the text kept
  int matches = 0;        // records in front; 0 when no window is up
};

// The tag-file list: its entries, whose titles stand in the first records
// of the table while it is up, and the records they cover.
struct FileList {
  std::vector<TagFileEntry> entries;  // rebuilt when tags.fileListStale
  bool toldCut = false;  // "Too many tag files" is shown once a run
  std::string setAside;
};

// The tagline that 'Last tag' covers while the last tag is shown in its place.
struct CoveredTag {
  int index = 0;
  std::string text;
};

// The main menu's layout, and the column the pointer goes back to on the
// screen-size button after a click on it (0 for none).
struct MainMenuLayout {
  int spacing = 2;
  std::vector<Zone> zones;
  int pointerReturnCol = 0;
};

// Gruvo: his presses, and whether he typed his keys (set for the run).
struct GruvoState {
  int presses = 0;
  bool feed = false;
};

struct Selector {
  explicit Selector(Console& c) : con(c) {}
  Console& con;
  DisplayState display;
  ColourSetInUse cs;  // the set in use, its colours, styles and hot colours
  SelectorStartUp start;
  ConfigRecord cfg;
  ConfigChanges configChanges;
  int rows = 25, cols = 80;
  std::string tagDir;  // TagDirectory with "/" appended
  int tagFileCount = 0;

  // ---- the tag file and the browse screen ----
  TagTable tags;
  BrowseMode mode = BrowseMode::kTagList;
  int current = 1, top = 1;
  bool redraw = true;  // the picker draws the list on its next call
  bool shiftHeld = false, ctrlHeld = false;  // with the last event
  MainMenuLayout menu;
  bool panelShown = false;  // the diagnostic panel covers the menu's last rows
  std::optional<CoveredTag> lastTag;  // set while the last tag is shown
  bool soundOn = false;
  bool tuneOn = false;
  PickerState picker;
  int lastPct = -1;
  MessageSlot msg;
  DateMacroState dtState;

  // ---- what stands in the tagline list's place (search.cpp, filelist.cpp) ----
  TransformState transform;  // the transform menu and the Hall of Frame (transform.h)
  SearchWindow search;
  FileList fileList;
  SavedView fullList;  // the list's view while a search window or the file list is up

  TunePlayerState tunes;
  GruvoState gruvo;

  // ---- the end of the run ----
  bool quitting = false;
  bool delivered = false;
  std::string handedText;  // what was delivered, macros filled in

  int Param(int i) const { return cfg.ProgramParams[size_t(i)]; }
  int Colour(int item) const { return cs.colour[size_t(item)]; }
  int Style(int i) const { return cs.style[size_t(i)]; }
  int Visible() const;  // v: the smaller of the count and R - 5
  // The list under the transform menu and the Hall of Frame; otherwise the mode.
  BrowseMode ListMode() const {
    return InTransform() ? transform.under : mode;
  }
  bool InTransform() const {
    return mode == BrowseMode::kTransformMenu || mode == BrowseMode::kHallOfFrame;
  }
};

// ---- start-up and shutdown (startup.cpp) ----
// What a run tells its caller: whether start-up got through, and the pick.
struct SelectorRun {
  bool toStdout = false;   // in: no reply file, no interface block
  bool effects = true;     // in: false leaves out the hand-over and closing effects
  bool started = false;    // start-up got through to the browse screen
  bool delivered = false;  // a tagline was handed over
  std::string text;        // it, macros filled in, trailing blanks removed
  std::string settingsNotKept;  // why QL30.CFG could not be written back; empty when it was
  std::string fileBytes;   // it as its UTF-8 file holds it, when the file's line
                           // is kept as read (characters code page 437 lacks)
};
// Runs the selector on `con` with the command-line arguments (program name
// excluded). Returns the exit status.
int RunSelector(Console& con, const std::vector<std::string>& args);
// The same, telling the caller how the run went (and taking the pick for
// standard output when `run.toStdout` is set).
int RunSelectorWith(Console& con, const std::vector<std::string>& args, SelectorRun& run);
// Ends the run: the save offer, the screen given back. False when a save
// failed and the user stays; the browse screen is then shown again.
bool Shutdown(Selector& s);
// Table sizing from the free memory: capacity and limit.
void SizeTable(long freeBytes, int& capacity, int& limit);
// The main-menu spacing for a screen height.
int MenuSpacing(int rows);

// ---- messages ----
void Message(Selector& s, const std::string& text, int ticks);
void MessageWait(Selector& s, const std::string& text);

// ---- tag files (tagtable.cpp) ----
void LoadTagFile(Selector& s);
// Offers to save a changed file; false when the save failed (the edits
// stay, unsaved, and the user was told).
bool SaveTagFileIfChanged(Selector& s);
// After a failed save at the end of the run: asks whether to quit with the
// edits kept in a recovery copy; false when the run goes on instead.
bool LeaveAfterFailedSave(Selector& s);
// When the run is ended from outside with unsaved changes, they are kept
// in the tag file's recovery copy (the file itself stays as it was).
void KeepUnsavedTags(Selector& s);
void AllocateTable(TagTable& t, int capacity, int limit);
// The list's count, title and highlight, kept while another list takes its
// place, and put back.
SavedView SaveView(const Selector& s);
void RestoreView(Selector& s, const SavedView& v);

// ---- search (search.cpp) ----
// S: prompts on the bottom row, searches and opens the search window.
void SearchTags(Selector& s);
// Puts the table back into its full order and the full list's view back;
// redraws unless the selector is quitting.
void CloseSearchWindow(Selector& s);

// ---- editing and the tag-file list (edit.cpp, filelist.cpp) ----
void EditTag(Selector& s);    // E
void InsertTag(Selector& s);  // I, Ins: a blank tagline edited in place
void DeleteTag(Selector& s);  // D
// T: the tag-file list, when there is another file to choose.
void ChooseTagFile(Selector& s);
void ShowTagFileList(Selector& s);
void OpenListedFile(Selector& s);   // Enter or double click in the list
void LeaveFileList(Selector& s);    // Esc, secondary button in the list

// ---- browse gadgets (tagwindow.cpp, gadgets.cpp) ----
// A primary click anywhere: true when the scroll bar took it.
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
bool RandomPick(Selector& s);   // true when the pick is to be delivered
void Cavolto(Selector& s);      // C: the random pick, delivered
void Gruvo(Selector& s);        // G

// ---- transforms (transform.cpp) ----
// The transform menu's loop; true when its result is to be delivered (the
// text is then in s.transform.result).
bool TransformLoop(Selector& s);
void Beautify(Selector& s);  // B: the transform menu, then its result delivered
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
void ShowLastTag(Selector& s);      // L
void CloseOrQuit(Selector& s);      // Q, Esc, secondary button
void ChooseOrDeliver(Selector& s);  // Enter, double click

// ---- main menu and the browse commands (mainmenu.cpp) ----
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
// Runs the command of a key; false when it has none.
bool RunBrowseCommand(Selector& s, int key);
// Runs the command of a main-menu button.
void RunMainMenuButton(Selector& s, int button);
// Whether the key's command is taken while the tag-file list is up.
bool TakenInFileList(int key);

// ---- browse screen (browse.cpp), continued ----
void CommandLoop(Selector& s);
// An event of the list picker: a key (a-z upper-cased) or a mouse event,
// with a click's cell.
struct ListEvent {
  int key = 0;
  int row = 0, col = 0;
};
// One call of the list picker over the tagline window: draws the list when a
// redraw is due, returns the event with Shift and Ctrl noted in `s`, and
// moves the thumb when the highlight moved.
ListEvent NextListEvent(Selector& s);
void RestoreCoveredTag(Selector& s);

// ---- tagline window and its scroll bar (tagwindow.cpp) ----
// The columns the tagline window stands in.
inline constexpr ListGeometry kTagListGeometry{27};
// The list screen as the selector has it now: its colours, the rows it shows.
ListScreen TagListScreen(const Selector& s);
// The hot-letter marker of the list on screen: the tag-file list's titles
// have them.
int HotMarker(const Selector& s);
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
// The date and time macros of `text` filled in.
std::string FillMacros(DateMacroState& state, std::string text);
void DeliverTagline(Selector& s, const std::string& record);
void SendOffEffect(Selector& s, const std::string& text, int row);

}  // namespace ql3
