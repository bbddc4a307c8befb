// The tune player: a tune before each hand-over and on W, and F9 for the
// next tune file of the tag directory.
#include "cfgnames.h"
#include "music.h"
#include "selector.h"
#include "strutil.h"
#include "sysfile.h"

namespace ql3 {

void PlayTune(Selector& s) {
  if (!s.tuneOn || s.tunes.noTuneFiles) return;
  if (s.tunes.path.empty()) {  // the configured name was refused, and said so
    s.tuneOn = false;
    DrawTopLine(s);
    return;
  }
  if (FileLength(ResolvePath(s.tunes.path)) < 0) {
    Message(s, " " + ShownName(s.tunes.path) + "  not found.  Wurlitzer OFF. ", 36);
    s.tuneOn = false;
    DrawTopLine(s);
    return;
  }
  std::string title, tune;
  PlayJukebox(s.tunes.jukebox, s.tunes.path, title, tune);
  if (s.tunes.jukebox.error) {
    Message(s, " Error found in Wurlitzer tune file ", 36);
    return;
  }
  Message(s, " " + title + " ", 24);
  PlayMusic(s.con, kTunePrefix + tune, s.tunes.music);
}

void ChooseTuneFile(Selector& s) {
  TunePlayerState& t = s.tunes;
  t.path = NextTuneFile(t.files, s.tagDir);
  if (t.path.empty()) {
    t.noTuneFiles = true;
    Message(s, " No tune files ", 24);
    return;
  }
  Message(s, " " + ShownName(t.path) + " ", 24);
  // A name the configuration cannot hold is used for this run only.
  std::optional<std::string> base =
      RecordableBaseName(t.path, s.tagDir, ".TUN", kFileBaseNameWidth);
  if (base) s.cfg.TuneFileName = *base;
  s.configChanges.tuneFile = base.has_value();
}

}  // namespace ql3
