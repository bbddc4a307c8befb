// Loading a tag file into the tagline table and saving it back.
#include <algorithm>

#include "bufinxx.h"
#include "selector.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

namespace {

const char kEmptyTitle[] = "Hey! This is an empty tagfile";
const char kStardom[] = "Quorlind, your way to One-Liner Stardom!";

void ClearRecords(TagTable& t) {
  std::fill(t.data.begin(), t.data.end(), ' ');
  std::fill(t.index.begin(), t.index.end(), int16_t(0));
}

// A tag file named in the configuration may be gone; then the first tag
// file of the directory is taken, so the selector never shows a file that
// does not exist and never creates one on a save.
void PickExistingFile(Selector& s) {
  if (FileLength(ResolvePath(s.tagDir + s.tags.fileName)) >= 0) return;
  std::vector<std::string> names = ListMatches(s.tagDir + "*.TAG");
  for (const auto& n : names) {
    if (FileLength(s.tagDir + n) > 0) {
      s.tags.fileName = UpperCase(n);
      s.configChanges.lastTagFile = true;
      return;
    }
  }
  if (!names.empty()) {
    s.tags.fileName = UpperCase(names.front());
    s.configChanges.lastTagFile = true;
  }
}

// Reads past the limit to the end, so the file is closed.
void DrainReader(LineReader& reader) {
  int eof = 0;
  while (eof == 0) BUFINXX(reader, "", eof);
}

}  // namespace

void TagTable::SetRecord(int i, const std::string& text) {
  if (i < 0 || size_t(i + 1) * kTagWidth > data.size()) return;
  data.replace(size_t(i) * kTagWidth, kTagWidth, PadRecord(text));
}

void AllocateTable(TagTable& t, int capacity, int limit) {
  t.capacity = capacity;
  t.limit = limit;
  t.data.assign((size_t(capacity) + 2) * kTagWidth, ' ');
  t.index.assign(size_t(capacity) + 2, 0);
  t.count = 0;
}

void LoadTagFile(Selector& s) {
  TagTable& t = s.tags;
  ClearRecords(t);
  t.count = 0;
  s.searchCount = 0;
  t.editingDisabled = false;
  t.untitled = false;
  t.edited = t.deleted = false;
  PickExistingFile(s);
  t.path = ResolvePath(s.tagDir + t.fileName);

  if (IsReadOnly(t.path)) {
    t.editingDisabled = true;
    Message(s, " Read-Only file - editing disabled ", 36);
  }

  LineReader reader;
  int eof = 0;
  std::string line = BUFINXX(reader, t.path, eof);
  // A file that cannot be read must never be overwritten by a save.
  if (reader.error != 0) t.editingDisabled = true;
  t.firstLineComplete = eof == 0;
  t.firstLine = line;
  if (IsTitleLine(line)) {
    t.title = DisplayedTitle(line);
  } else {
    t.title = UntitledTitle(t.fileName);
    t.untitled = true;
    t.SetRecord(1, line);
    t.count = 1;
  }

  bool truncated = false;
  while (t.firstLineComplete) {
    line = BUFINXX(reader, t.path, eof);
    // The text after the last line end of a file not written by the
    // programs is a tagline too: dropping it would lose it on a save.
    if (eof != 0 && line.empty()) break;
    if (t.count + 1 > t.limit) {
      truncated = true;
      break;
    }
    t.SetRecord(++t.count, line);
    if (eof != 0) break;
  }
  if (truncated) {
    t.editingDisabled = true;
    Message(s,
            t.limit == kMaxLimit ? " Tagfile too large -- truncated "
                                 : " Tagfile truncated -- insufficient memory ",
            36);
    if (eof == 0) DrainReader(reader);
  }

  if (t.count < 2) {
    if (!t.firstLineComplete) t.title = kEmptyTitle;
    if (t.count == 0) {
      t.SetRecord(1, kStardom);
      t.count = 1;
    }
  }

  s.current = 1;
  s.top = 1;
  if (s.highlightLast) {
    s.current = t.count;
    s.top = std::max(1, t.count - s.Visible() + 1);
    s.highlightLast = false;
  }
  s.redraw = true;
  s.lastPct = -1;
}

void SaveTagFileIfChanged(Selector& s) {
  TagTable& t = s.tags;
  if (!t.edited && !t.deleted) return;
  RestoreCoveredTag(s);
  if (s.searchCount > 0) CloseSearchWindow(s);
  std::string backup = TagBackupName(t.path);
  char answer = AskChoice(s.con, " Tagfile has changed.  Save it [Y]/N? ", 24, "YN", 'Y',
                          s.con.Cols(), s.colour[kPromptColor]);
  if (answer == 'Y') {
    Message(s, " Saving " + t.path + " ", 18);
    std::string resolvedBackup = ResolvePath(backup);
    if (FileLength(resolvedBackup) >= 0) DeleteFile(resolvedBackup);
    // The file is only written once its previous version is safe as the
    // backup: a write that fails later cannot lose a tagline.
    if (FileLength(t.path) >= 0 && !RenameFile(t.path, backup)) {
      MessageWait(s, " Cannot keep the old file as " + backup + " - not saved ");
    } else {
      std::vector<std::string> out;
      out.reserve(size_t(t.count));
      for (int i = 1; i <= t.count; ++i) out.push_back(t.Record(i));
      FileResult r = WriteTagFile(t.path, t.firstLine, !t.untitled, out);
      if (!r) MessageWait(s, " Save failed: " + r.error + " - old file kept as .BAG ");
    }
  }
  t.edited = t.deleted = false;
  t.fileListStale = true;
}

}  // namespace ql3
