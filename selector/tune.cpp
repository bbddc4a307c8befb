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
  if (FileLength(ResolvePath(s.tunePath)) < 0) {
    Message(s, " " + ShownName(s.tunePath) + "  not found.  Wurlitzer OFF. ", 36);
    s.tuneOn = false;
    DrawTopLine(s);
    return;
  }
  std::string title, tune;
  WURLITZR(s.tunes.wurlitzr, s.tunePath, title, tune);
  if (s.tunes.wurlitzr.error) {
    Message(s, " Error found in Wurlitzer tune file ", 36);
    return;
  }
  Message(s, " " + title + " ", 24);
  PlayMusic(s.con, kTunePrefix + tune, s.tunes.music);
}

void ChooseTuneFile(Selector& s) {
  s.tunePath = GETTUNEF(s.tunes.files, s.tagDir);
  if (s.tunePath.empty()) {
    s.tunes.noTuneFiles = true;
    Message(s, " No tune files ", 24);
    return;
  }
  Message(s, " " + ShownName(s.tunePath) + " ", 24);
  // A name the configuration cannot hold is used for this run only.
  std::optional<std::string> base = RecordableBaseName(s.tunePath, s.tagDir, ".TUN", kFileBaseNameWidth);
  if (base) s.cfg.TuneFileName = *base;
  s.configChanges.tuneFile = base.has_value();
}

}  // namespace ql3
