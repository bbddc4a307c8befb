// The tag-file list: choosing another tag file by its title.
//
// While the list is up its entry titles stand in the first records of the
// tagline table, so the picker shows them like taglines; the records they
// cover are set aside and put back when the list is left without opening.
#include <algorithm>

#include "selector.h"
#include "strutil.h"
#include "tagfilelist.h"

namespace ql3 {

namespace {

const char kListTitle[] = "Select new TagFile";

// The selector's title for a file without "%" in its first line:
// "Untitled tagfile #%" + n + "(" + name + ")", hot character the first
// digit of n.
TagFileEntry UntitledEntry(const std::string&, const std::string& fileName, int n) {
  const std::string number = std::to_string(n);
  return TagFileEntry{
      PadTo("Untitled tagfile #%" + number + "(" + ShownName(fileName) + ")", kTagWidth), number[0],
      fileName};
}

// Every non-empty tag file of the directory, sorted by hot letter; no more
// than the table has records for (the user is told once per run when some
// are left out).
std::vector<TagFileEntry> BuildList(Selector& s) {
  TagFileListing listing = ListTagFiles(s.tagDir, size_t(s.tags.capacity), kTagWidth, UntitledEntry);
  if (listing.cut && !s.fileList.toldCut) {
    s.fileList.toldCut = true;
    Message(s,
            " Too many tag files: " + std::to_string(listing.entries.size()) + " of " +
                std::to_string(listing.filesFound) + " listed ",
            36);
  }
  std::string unreadable = UnreadableNotice(listing);
  if (!unreadable.empty()) Message(s, unreadable, 36);
  SortByHotCharacter(listing.entries);
  return std::move(listing.entries);
}

}  // namespace

void ChooseTagFile(Selector& s) {
  if (!s.shiftHeld && s.tagFileCount >= 2) ShowTagFileList(s);
}

void ShowTagFileList(Selector& s) {
  if (s.mode == BrowseMode::kFileList) return;
  RestoreCoveredTag(s);
  // A failed save keeps the file open with its edits.
  if (!SaveTagFileIfChanged(s)) return;
  // The list and a search window never share the table.
  CloseSearchWindow(s);
  FileList& list = s.fileList;
  if (s.tags.fileListStale || list.entries.empty()) {
    list.entries = BuildList(s);
    s.tags.fileListStale = false;
  }
  int n = int(list.entries.size());
  if (n == 0) return;

  TagTable& t = s.tags;
  list.setAside = t.data.substr(kTagWidth, size_t(n) * kTagWidth);
  for (int i = 1; i <= n; ++i) t.SetRecord(i, list.entries[size_t(i - 1)].title);
  s.fullList = SaveView(s);
  t.count = n;
  s.current = 1;
  s.top = 1;
  t.title = kListTitle;
  s.mode = BrowseMode::kFileList;
  DrawBrowseScreen(s);
  // No menu while the list is up: none of its buttons act there.
  TagListScreen(s).ClearPanel(s.con, s.con.Rows());
  UpdateThumb(s, true);
}

void OpenListedFile(Selector& s) {
  if (s.mode != BrowseMode::kFileList) return;
  FileList& list = s.fileList;
  int i = std::clamp(s.current, 1, int(list.entries.size()));
  s.tags.fileName = list.entries[size_t(i - 1)].fileName;
  s.configChanges.lastTagFile = true;
  s.mode = BrowseMode::kTagList;
  list.setAside.clear();
  if (s.display.vgaClass) s.con.FillBox(1, 1, s.con.Rows(), s.con.Cols(), s.Colour(kWindowColor));
  LoadTagFile(s);
  DrawBrowseScreen(s);
  UpdateThumb(s, true);
}

void LeaveFileList(Selector& s) {
  if (s.mode != BrowseMode::kFileList) return;
  FileList& list = s.fileList;
  s.tags.data.replace(kTagWidth, list.setAside.size(), list.setAside);
  list.setAside.clear();
  RestoreView(s, s.fullList);
  s.mode = BrowseMode::kTagList;
  DrawBrowseScreen(s);
}

}  // namespace ql3
