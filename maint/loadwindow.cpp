// Loading a tag file into a window: title, taglines, the 1200 limit and
// the empty-file placeholder.
#include <string>
#include <vector>

#include "tagline_reader.h"
#include "maint.h"
#include "strutil.h"
#include "sysfile.h"
#include "recovery.h"
#include "tagfile.h"

namespace ql3 {

namespace {

const char kTooLarge1[] = " File >1200 taglines cannot be loaded.  Program terminated. ";
const char kTooLarge2[] = " Use other editor to reduce file size and rerun QL3Maint. ";

void SetTitle(TagWindow& w, const std::string& firstLine) {
  w.rawTitle = firstLine.find('%') == std::string::npos ? "%" + firstLine : firstLine;
  w.displayTitle = w.rawTitle;
  w.displayTitle.erase(w.displayTitle.find('%'), 1);
}

// Reads past the limit to the end, so the file is closed.
void Drain(LineReader& reader) {
  int eof = 0;
  while (eof == 0) ReadTagLine(reader, "", eof);
}

}  // namespace

bool LoadIntoWindow(Maint& m, int window, const std::string& name) {
  // A file that cannot be read is never shown as an empty one.
  if (!IsReadable(m.tagDir + name)) {
    MessageWait(m, " Cannot read " + name + " ");
    if (!m.win[size_t(window)].loaded) OpenFilePicker(m, window);
    return true;
  }
  m.active = window;
  TagWindow& w = m.Active();
  w.positioned = false;
  m.watchArmed = true;
  w.fileName = name;
  w.loaded = true;
  w.Clear();
  w.changed = false;
  w.kept.Clear();

  std::string path = ResolvePath(m.tagDir + name);
  w.readOnly = IsReadOnly(path);
  // What the load has to say, said once the list is on the screen.
  std::vector<std::string> notes;
  if (w.readOnly) notes.push_back(" Read-Only file - editing disabled ");

  LineReader reader;
  int eof = 0;
  std::string line;
  line = ReadTagLine(reader, path, eof);
  SetTitle(w, line);
  // The title is written back with a "%" when it had none.
  const std::string_view pct = w.rawTitle.size() > line.size() ? "%" : "";
  w.kept.NoteTitle(w.rawTitle, std::string(pct) + reader.raw, reader.foreign, reader.form);
  // The text after the last line end is a tagline too: a save would
  // otherwise lose it.
  while (eof == 0) {
    line = ReadTagLine(reader, path, eof);
    if (eof != 0 && line.empty()) break;
    if (w.count + 1 > kLoadLimit) {
      Drain(reader);
      w.Clear();
      w.loaded = false;
      MessageWait(m, kTooLarge1);
      MessageWait(m, kTooLarge2);
      FatalExit(m, "");
      m.fatalText = TrimRight(std::string(kTooLarge1 + 1));  // for standard error, once the screen is gone
      return false;
    }
    w.Append(line);
    w.kept.NoteRecord(line, reader.raw, reader.foreign, reader.form);
  }
  // A file that could not be read whole must never be saved shorter.
  w.lineEnd = reader.lineEnd.empty() ? "\r\n" : reader.lineEnd;
  w.form = reader.form;
  w.kept.Settle();
  if (reader.error != 0) {
    w.readOnly = true;
    notes.push_back(" Cannot read " + ShownName(name) + " - editing disabled ");
  }
  if (w.count == 0) {
    w.displayTitle = kEmptyFileTitle;
    w.Placeholder();
  }
  w.markCount = 0;
  w.changed = false;
  m.mode = MaintMode::kList;
  m.view.current = m.view.top = 1;
  m.lastPct = -1;
  DrawScreen(m);
  DrawList(m);
  std::string copies = RecoveryNotice(path, ShownName(name) + kRecoverySuffix);
  if (!copies.empty()) notes.push_back(copies);
  // Lines with characters the screen lacks are written back as they were
  // read; when two differ but show alike, no save could tell them apart.
  if (w.kept.Ambiguous()) {
    w.readOnly = true;
    notes.push_back(AmbiguousNotice(ShownName(name)));
  } else if (w.kept.FirstForeignLine() > 0) {
    notes.push_back(StandInNotice(ShownName(name), w.kept.FirstForeignLine()));
  }
  for (const std::string& note : notes) Message(m, note, 36);
  return true;
}

}  // namespace ql3
