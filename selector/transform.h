// The transform menu's state and the commands that hang from it.
#pragma once

#include <string>
#include <vector>

#include "console.h"
#include "framer.h"
#include "getfrmf.h"

namespace ql3 {

struct Selector;

// The tagline list as it was when the Hall of Frame replaced it.
struct HallOfFrameCopy {
  std::string data;
  int count = 0;
  std::string title;
  int current = 1, top = 1;
  std::string framedText;  // the entry's framed text when F was pressed on it
  bool wasFramed = false;
};

// The transform loop's state; it lives for the run.
struct TransformState {
  int EntryIndex = 0;
  std::string EntryText;    // the entry before any transform, 50 characters
  std::string WorkingText;  // the current entry without its trailing blanks
  bool ChangedFlag = false;
  bool FramedFlag = false;
  std::string UnframedText;
  bool HallOfFrameMode = false;
  bool ZingerOn = false;
  std::string ZingerText;
  bool XlateEnabled = false;
  bool CurseLock = false;

  std::vector<Zone> zones;  // one per menu item
  FramerCache framer;
  FileCycle frameFiles;
  HallOfFrameCopy hall;
};

// ---- the menu (transform.cpp) ----
// Stores the working text into the current entry as a transform's result.
void StoreTransform(Selector& s);
// Applies the zinger to the current entry when it holds the placeholder.
void ApplyZingerToEntry(Selector& s);

// ---- the text transform keys (transformkeys.cpp) ----
// Applies the transform of `key`; true when it produced a result in the
// working text, to be stored.
bool TransformKey(Selector& s, int key);
void EditWorkingText(Selector& s);  // E
void ZingEm(Selector& s);           // Z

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
