// The tune player's run state: the checked tune file, the list F9 steps
// through and the music player's settings.
#pragma once

#include <string>

#include "tune_file.h"
#include "music.h"
#include "jukebox.h"

namespace ql3 {

struct TunePlayerState {
  std::string path;  // the tune file that plays
  JukeboxState jukebox;
  FileCycle files;
  MusicState music;
  bool noTuneFiles = false;  // F9 found none: no tune plays for the rest of the run
};

// Every tune starts from the same settings.
inline constexpr char kTunePrefix[] = "T140MNO3L4";

}  // namespace ql3
