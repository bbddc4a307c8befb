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
  if (listing.cut && !s.toldListCut) {
    s.toldListCut = true;
    Message(s,
            " Too many tag files: " + std::to_string(listing.entries.size()) + " of " +
                std::to_string(listing.filesFound) + " listed ",
            36);
  }
  SortByHotCharacter(listing.entries);
  return std::move(listing.entries);
}

void SaveView(Selector& s) {
  s.savedCount = s.tags.count;
  s.savedCurrent = s.current;
  s.savedTop = s.top;
  s.savedTitle = s.tags.title;
}

}  // namespace

void ShowTagFileList(Selector& s) {
  if (s.fileListShown) return;
  RestoreCoveredTag(s);
  SaveTagFileIfChanged(s);
  // The list and a search window never share the table.
  if (s.searchCount > 0) CloseSearchWindow(s);
  if (s.tags.fileListStale || s.fileList.empty()) {
    s.fileList = BuildList(s);
    s.tags.fileListStale = false;
  }
  int n = int(s.fileList.size());
  if (n == 0) return;

  TagTable& t = s.tags;
  s.setAside = t.data.substr(kTagWidth, size_t(n) * kTagWidth);
  for (int i = 1; i <= n; ++i) t.SetRecord(i, s.fileList[size_t(i - 1)].title);
  SaveView(s);
  t.count = n;
  s.current = 1;
  s.top = 1;
  t.title = kListTitle;
  s.hotMarker = '%';
  s.fileListShown = true;
  DrawBrowseScreen(s);
  // No menu while the list is up: none of its buttons act there.
  s.con.FillBox(2, 1, s.con.Rows(), 26, s.colour[kWindowColor]);
  UpdateThumb(s, true);
}

void OpenListedFile(Selector& s) {
  if (!s.fileListShown) return;
  int i = std::clamp(s.current, 1, int(s.fileList.size()));
  s.tags.fileName = s.fileList[size_t(i - 1)].fileName;
  s.configChanges.lastTagFile = true;
  s.hotMarker = 0;
  s.fileListShown = false;
  s.setAside.clear();
  if (s.vgaClass) s.con.FillBox(1, 1, s.con.Rows(), s.con.Cols(), s.colour[kWindowColor]);
  LoadTagFile(s);
  DrawBrowseScreen(s);
  UpdateThumb(s, true);
}

void LeaveFileList(Selector& s) {
  if (!s.fileListShown) return;
  TagTable& t = s.tags;
  t.data.replace(kTagWidth, s.setAside.size(), s.setAside);
  s.setAside.clear();
  t.count = s.savedCount;
  s.current = s.savedCurrent;
  s.top = s.savedTop;
  t.title = s.savedTitle;
  s.hotMarker = 0;
  s.fileListShown = false;
  DrawBrowseScreen(s);
}

}  // namespace ql3
