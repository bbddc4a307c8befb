// The keeper file: Shift+Ctrl+K in the transform menu appends the tagline
// as shown to KEEPER.TAG, the one place a transformed tagline is kept.
#include <optional>

#include "appendline.h"
#include "selector.h"
#include "sysfile.h"
#include "tagfile.h"
#include "textcode.h"

namespace ql3 {

namespace {

// The line in the keeper's own encoding (a new keeper gets the one new
// files get). A tagline of the tag file that is kept as it was read goes
// in with its own bytes when both files are UTF-8.
std::string KeeperBytes(const Selector& s, const std::string& path, const std::string& text) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  const TextForm form = bytes ? DecideTextForm(*bytes) : NewFileForm();
  const KeptLine* kept = s.tags.kept.Find(FormatRecordForWrite(text));
  if (form.Utf8() && kept != nullptr && text.size() <= kTagWidth) return kept->bytes;
  return EncodeText(text, form);
}

// A failed append changes nothing: the message says why, and the run goes on.
bool Appended(Selector& s, const std::string& path, const std::string& line) {
  FileResult r = AppendLineToFile(path, line);
  if (!r) MessageWait(s, " Cannot save in KEEPER.TAG: " + r.Reason() + " ");
  return r.ok;
}

}  // namespace

void KeepTagline(Selector& s) {
  std::string path = ResolvePath(s.tagDir + "KEEPER.TAG");
  if (!Exists(path)) {
    if (!Appended(s, path, "%Keeper Taglines after Beautification")) return;
    Message(s, " I just created your KEEPER.TAG file ", 36);
    // The tag-file list offers the new file from now on.
    ++s.tagFileCount;
    s.tags.fileListStale = true;
  }
  if (!Appended(s, path, KeeperBytes(s, path, s.transform.WorkingText))) return;
  Message(s, " Beautified tagline saved in KEEPER.TAG ", 36);
}

}  // namespace ql3
