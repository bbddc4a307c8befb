// The transform menu's state and the commands that hang from it.
#pragma once

#include <string>
#include <vector>

#include "console.h"
#include "framer.h"
#include "frame_file.h"
#include "savedview.h"

namespace ql3 {

struct Selector;

// The tagline list as it was when the Hall of Frame replaced it.
struct HallOfFrameCopy {
  std::string data;
  SavedView view;
  std::string framedText;  // the entry's framed text when F was pressed on it
  bool wasFramed = false;
};

enum class BrowseMode;

// The transform loop's state; it lives for the run.
struct TransformState {
  BrowseMode under{};  // the list the menu was opened over
  int EntryIndex = 0;
  std::string EntryText;    // the entry before any transform, 50 characters
  std::string WorkingText;  // the current entry without its trailing blanks
  bool ChangedFlag = false;
  bool FramedFlag = false;
  std::string UnframedText;
  bool ZingerOn = false;
  std::string ZingerText;
  bool XlateEnabled = false;
  bool CurseLock = false;

  std::vector<Zone> zones;  // one per menu item
  std::string framePath;    // the frame file F frames with
  FramerCache framer;
  FileCycle frameFiles;
  HallOfFrameCopy hall;

  // What was handed over from the menu: the text, and the entry whose own
  // text goes back into the table before it can be saved.
  std::string result;
  bool handed = false;
  int handedIndex = 0;
  std::string handedOriginal;
};

// What a transform command asks of the menu once it has run.
enum class TransformStep {
  kNone,     // nothing more
  kStore,    // the working text is its result: it goes into the entry
  kLeave,    // back to the main menu
  kDeliver,  // the result (TransformState::result) goes to the reader
};

// ---- the menu (transform.cpp) ----
// Stores the working text into the current entry as a transform's result.
void StoreTransform(Selector& s);
// Applies the zinger to the current entry when it holds the placeholder.
void ApplyZingerToEntry(Selector& s);

// ---- the transform commands (transformkeys.cpp) ----
// Each works on the working text; true when it holds a result to store.
bool SymbolCurseKey(Selector& s);  // !
bool PotluckKey(Selector& s);      // P; Shift+P dots the blanks
void EditWorkingText(Selector& s);  // E
void ZingEm(Selector& s);           // Z
void Unframe(Selector& s);          // Ctrl+F: the tagline without its frame

// ---- frames (halloframe.cpp) ----
// F: frames the tagline with every definition of the frame file and opens
// the Hall of Frame.
void FrameTagline(Selector& s);
void NextFrameFile(Selector& s);  // F8
// An event while the Hall of Frame is shown; true when the framed line is
// to be delivered at once (Shift+Enter).
bool HallOfFrameEvent(Selector& s, int ev);

// ---- the ASCII framer from the menu (transformkeys.cpp) ----
void AsciiFramer(Selector& s, bool mirror);

// ---- keeper file (keeper.cpp) ----
void KeepTagline(Selector& s);  // Shift+Ctrl+K

}  // namespace ql3
