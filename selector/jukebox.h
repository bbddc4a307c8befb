// PlayJukebox: checks a tune file and draws a tune from it.
//
// A tune file is CR LF text of title lines ("[...]", blanks around allowed)
// and tune lines (no brackets), one after the other, ended by a line
// "[EOF]". A file is checked when it is first asked for (or asked for again
// after another file); afterwards a request only draws and reads a tune.
#pragma once

#include <string>

namespace ql3 {

struct JukeboxState {
  std::string lastFile;  // the file examined last
  bool counted = false;  // its check has been made
  int tunes = 0;         // complete (title, tune) pairs before "[EOF]"
  bool error = false;    // the file failed its check
};

// Title and tune of a random tune of `fileName`; sets state.error (and
// leaves both empty) when the file is not a good tune file.
void PlayJukebox(JukeboxState& state, const std::string& fileName, std::string& title,
              std::string& tune);

}  // namespace ql3
