// The tag-file picker: the window lists the titles of the tag files, in
// the order of their hot characters, with "[New File]" first.
#include <algorithm>

#include "editing.h"
#include "maint.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"
#include "tagfilelist.h"

namespace ql3 {

namespace {

constexpr int kTitleWidth = 52;

// A first line without "%" gets one in front: its first character is the
// hot one.
TagFileEntry Untitled(const std::string& firstLine, const std::string& fileName, int) {
  std::string title = "%" + firstLine;
  return TagFileEntry{PadTo(title, kTitleWidth), HotLetter(title), fileName};
}

std::vector<TagFileEntry> BuildEntries(Maint& m) {
  TagFileListing listing = ListTagFiles(m.tagDir, kSlotCount - 1, kTitleWidth, Untitled);
  if (listing.cut)
    Message(m, " Too many tag files: " + std::to_string(listing.entries.size()) + " of " +
                   std::to_string(listing.filesFound) + " listed ", 36);
  // A file that cannot be read is left out, but never without a word.
  std::string unreadable = UnreadableNotice(listing);
  if (!unreadable.empty()) Message(m, unreadable, 36);
  SortByHotCharacter(listing.entries);
  std::vector<TagFileEntry> out{TagFileEntry{PadTo("[New File]", kTitleWidth), ' ', ""}};
  out.insert(out.end(), listing.entries.begin(), listing.entries.end());
  return out;
}

}  // namespace

void OpenFilePicker(Maint& m, int target) {
  if (m.mode == MaintMode::kList && m.Active().loaded) {
    m.Active().savedCurrent = m.view.current;
    m.Active().savedTop = m.view.top;
  }
  m.entries = BuildEntries(m);
  m.pickerItems.clear();
  for (const TagFileEntry& e : m.entries) m.pickerItems += e.title;
  m.loadTarget = target;
  m.mode = MaintMode::kPicker;
  m.view.current = m.view.top = 1;
  m.lastPct = -1;
  DrawScreen(m);
}

void LoadCommand(Maint& m, int target) {
  m.loadTarget = target;
  if (!m.shiftHeld) OpenFilePicker(m, target);
}

void ClosePicker(Maint& m) {
  m.mode = MaintMode::kList;
  m.view.current = m.Active().savedCurrent;
  m.view.top = m.Active().savedTop;
  m.lastPct = -1;
  DrawScreen(m);
}

void ChoosePickerEntry(Maint& m) {
  int i = std::clamp(m.view.current, 1, int(m.entries.size()));
  std::string name;
  if (i == 1) {
    // A new file goes into the target window; cancelled, the picker stays.
    name = NewTagFile(m);
    if (name.empty()) return;
  } else {
    const TagFileEntry& e = m.entries[size_t(i - 1)];
    const TagWindow& other = m.win[size_t(3 - m.loadTarget)];
    if (other.loaded && other.fileName == e.fileName) {
      Message(m, " Can't load same file in both windows ", 36);
      return;
    }
    name = e.fileName;
    if (!IsReadable(m.tagDir + name)) {
      Message(m, " Cannot read " + name + " ", 36);
      return;
    }
  }
  m.mode = MaintMode::kList;
  m.active = m.loadTarget;
  // A changed window whose save fails stays as it is, for another save.
  if (m.Active().loaded && m.Active().changed && !AskSave(m, m.active)) {
    ClosePicker(m);
    return;
  }
  LoadIntoWindow(m, m.active, name);
}

}  // namespace ql3
