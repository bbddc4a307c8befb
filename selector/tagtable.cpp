// Loading a tag file into the tagline table and saving it back.
#include <algorithm>

#include "tagline_reader.h"
#include "cfgnames.h"
#include "fatal.h"
#include "selector.h"
#include "strutil.h"
#include "sysfile.h"
#include "recovery.h"
#include "tagfile.h"
#include "textcode.h"

namespace ql3 {

namespace {

const char kEmptyTitle[] = "Hey! This is an empty tagfile";
const char kStardom[] = "Quorlind, your way to One-Liner Stardom!";

void ClearRecords(TagTable& t) {
  std::fill(t.data.begin(), t.data.end(), ' ');
  std::fill(t.index.begin(), t.index.end(), int16_t(0));
}

// A file name as a message shows it: long names are cut, so the message
// fits its row.
std::string Shown(const std::string& diskName) {
  const std::string name = ShownName(diskName);
  return name.size() <= 24 ? name : name.substr(0, 21) + "...";
}

// A tag file named in the configuration may be gone; then the first tag
// file of the directory is taken, so the selector never shows a file that
// does not exist and never creates one on a save. The user is told once.
// A name that is a path is never opened: the first tag file is taken
// instead, as for a name that is gone.
void PickExistingFile(Selector& s) {
  const bool plain = IsPlainFileName(s.tags.fileName);
  if (plain && FileLength(ResolvePath(s.tagDir + s.tags.fileName)) >= 0) return;
  const std::string gone = s.tags.fileName;
  std::vector<std::string> names = ListMatches(s.tagDir + "*.TAG");
  std::string pick = names.empty() ? std::string() : names.front();
  for (const auto& n : names) {
    if (FileLength(s.tagDir + n) > 0) {
      pick = n;
      break;
    }
  }
  if (pick.empty() && plain) return;
  s.tags.fileName = pick;
  s.configChanges.lastTagFile = true;
  if (gone.empty()) return;
  if (!plain) {
    Message(s, RefusedNameText(gone, Shown(pick) + " opened"), 36);
    return;
  }
  // A directory, FIFO or device of that name is never opened.
  const char* why = Exists(s.tagDir + gone) ? " is not a tag file - " : " not found - ";
  Message(s, " " + Shown(gone) + why + Shown(pick) + " opened ", 36);
}

// Reads past the limit to the end, so the file is closed.
void DrainReader(LineReader& reader) {
  int eof = 0;
  while (eof == 0) ReadTagLine(reader, "", eof);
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
  s.search.matches = 0;
  if (s.mode == BrowseMode::kSearchWindow) s.mode = BrowseMode::kTagList;
  t.editingDisabled = false;
  t.untitled = false;
  t.edited = t.deleted = false;
  t.kept.Clear();
  PickExistingFile(s);
  t.path = ResolvePath(s.tagDir + t.fileName);

  if (IsReadOnly(t.path)) {
    t.editingDisabled = true;
    Message(s, " Read-Only file - editing disabled ", 36);
  }

  LineReader reader;
  int eof = 0;
  std::string line = ReadTagLine(reader, t.path, eof);
  const bool unreadable = reader.error != 0;
  t.firstLineComplete = eof == 0;
  t.firstLine = line;
  if (IsTitleLine(line)) {
    t.title = DisplayedTitle(line);
    t.kept.NoteTitle(line, reader.raw, reader.foreign, reader.form);
  } else {
    t.title = UntitledTitle(ShownName(t.fileName));
    t.untitled = true;
    t.SetRecord(1, line);
    t.count = 1;
    t.kept.NoteRecord(line, reader.raw, reader.foreign, reader.form);
  }

  bool truncated = false;
  while (t.firstLineComplete) {
    line = ReadTagLine(reader, t.path, eof);
    // The text after the last line end of a file not written by the
    // programs is a tagline too: dropping it would lose it on a save.
    if (eof != 0 && line.empty()) break;
    if (t.count + 1 > t.limit) {
      truncated = true;
      break;
    }
    t.SetRecord(++t.count, line);
    t.kept.NoteRecord(line, reader.raw, reader.foreign, reader.form);
    if (eof != 0) break;
  }
  t.lineEnd = reader.lineEnd.empty() ? "\r\n" : reader.lineEnd;
  t.form = reader.form;
  t.kept.Settle();
  // Lines with characters the screen lacks are written back as they were
  // read; when two differ but show alike, no save could tell them apart.
  if (t.kept.Ambiguous()) {
    t.editingDisabled = true;
    Message(s, AmbiguousNotice(ShownName(t.fileName)), 36);
  } else if (t.kept.FirstForeignLine() > 0) {
    Message(s, StandInNotice(ShownName(t.fileName), t.kept.FirstForeignLine()), 36);
  }
  if (truncated) {
    t.editingDisabled = true;
    Message(s,
            t.limit == kMaxLimit ? " Tagfile too large -- truncated "
                                 : " Tagfile truncated -- insufficient memory ",
            36);
    if (eof == 0) DrainReader(reader);
  }
  // A file that could not be read whole must never be saved over: a save
  // would keep only the part that was read.
  if (unreadable) {
    t.editingDisabled = true;
    Message(s, " Cannot open " + Shown(t.fileName) + ": " + ReasonText(reader.error) + " ", 36);
  } else if (reader.error != 0) {
    t.editingDisabled = true;
    Message(s, " Could not read all of " + Shown(t.fileName) + " - editing disabled ", 36);
  }

  if (t.count < 2) {
    if (!t.firstLineComplete)
      t.title = unreadable ? "Unreadable tagfile (" + ShownName(t.fileName) + ")" : kEmptyTitle;
    if (t.count == 0) {
      t.SetRecord(1, kStardom);
      t.count = 1;
    }
  }

  std::string kept = RecoveryNotice(t.path, Shown(t.fileName + kRecoverySuffix));
  if (!kept.empty()) Message(s, kept, 36);

  s.current = 1;
  s.top = 1;
  if (s.start.highlightLast) {
    s.current = t.count;
    s.top = std::max(1, t.count - s.Visible() + 1);
    s.start.highlightLast = false;
  }
  s.redraw = true;
  s.lastPct = -1;
}

SavedView SaveView(const Selector& s) {
  return SavedView{s.tags.count, s.current, s.top, s.tags.title};
}

void RestoreView(Selector& s, const SavedView& v) {
  s.tags.count = v.count;
  s.current = v.current;
  s.top = v.top;
  s.tags.title = v.title;
}

namespace {

std::vector<std::string> TaglinesOf(const TagTable& t) {
  return ql3::TaglinesOf(t.count, [&t](int i) { return t.Record(i); });
}

}  // namespace

void KeepUnsavedTags(Selector& s) {
  const TagTable& t = s.tags;
  if ((!t.edited && !t.deleted) || t.path.empty()) return;
  SaveRecoveryCopy(t.path, t.firstLine, !t.untitled, TaglinesOf(t), t.lineEnd, t.form, &t.kept);
}

bool SaveTagFileIfChanged(Selector& s) {
  TagTable& t = s.tags;
  if (!t.edited && !t.deleted) return true;
  RestoreCoveredTag(s);
  CloseSearchWindow(s);
  char answer = AskChoice(s.con, " Tagfile has changed.  Save it [Y]/N? ", 24, "YN", 'Y',
                          s.con.Cols(), s.Colour(kPromptColor));
  if (answer == 'Y') {
    std::vector<std::string> out = TaglinesOf(t);
    // The file that was read, in its own line ends; its old version
    // becomes the .BAG only once the new one is safely on disk. The
    // message follows the work.
    FileResult r = SaveTagFile(t.path, t.firstLine, !t.untitled, out, t.lineEnd, t.form, &t.kept);
    if (!r) {
      // The edits stay in the table, still unsaved, for another try.
      MessageWait(s, " Not saved (" + r.Reason() + ") - " + Shown(t.fileName) + " is unchanged ");
      return false;
    }
    Message(s, " Saving " + ShownName(t.path) + " ", 18);
  }
  t.edited = t.deleted = false;
  t.fileListStale = true;
  return true;
}

bool LeaveAfterFailedSave(Selector& s) {
  TagTable& t = s.tags;
  const std::string question = " Keep the edits in a copy and quit Y/[N]? ";
  char answer = AskChoice(s.con, question, int(question.find("Y/")) + 1, "YN", 'N', s.con.Cols(),
                          s.Colour(kPromptColor));
  if (answer != 'Y') return false;
  std::string at;
  FileResult r = SaveRecoveryCopy(t.path, t.firstLine, !t.untitled, TaglinesOf(t), t.lineEnd,
                                  t.form, &t.kept, &at);
  if (!r) {
    MessageWait(s, " Edits not kept (" + r.Reason() + ") ");
    return false;
  }
  t.edited = t.deleted = false;
  // A copy beside the file is named when the file is next opened; one
  // kept elsewhere is named now.
  if (at.compare(0, t.path.size(), t.path) == 0)
    Message(s, " Edits kept in " + Shown(at.substr(at.find_last_of('/') + 1)) + " ", 36);
  else
    MessageWait(s, " Edits kept in " + ShownName(at) + " ");
  return true;
}

}  // namespace ql3
