// The tag-file picker: the window lists the titles of the tag files, in
// the order of their hot characters, with "[New File]" first.
#include <algorithm>

#include "bufinxx.h"
#include "editing.h"
#include "maint.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

namespace {

constexpr int kTitleWidth = 52;

std::string FirstLine(const std::string& path) {
  LineReader reader;
  int eof = 0;
  std::string line = BUFINXX(reader, path, eof);
  if (eof == 0) BUFINXX(reader, "", eof);  // closes the file
  return line;
}

std::vector<PickerEntry> BuildEntries(const Maint& m) {
  std::vector<PickerEntry> files;
  for (const std::string& name : ListMatches(m.tagDir + "*.TAG")) {
    std::string path = ResolvePath(m.tagDir + name);
    if (FileLength(path) <= 0) continue;
    std::string title = FirstLine(path);
    if (title.find('%') == std::string::npos) title = "%" + title;
    PickerEntry e;
    e.title = PadTo(title, kTitleWidth);
    e.hot = HotLetter(title);
    e.fileName = name;
    files.push_back(std::move(e));
  }
  std::stable_sort(files.begin(), files.end(), [](const PickerEntry& a, const PickerEntry& b) {
    return static_cast<unsigned char>(a.hot) < static_cast<unsigned char>(b.hot);
  });
  std::vector<PickerEntry> out{PickerEntry{PadTo("[New File]", kTitleWidth), ' ', ""}};
  out.insert(out.end(), files.begin(), files.end());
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
  for (const PickerEntry& e : m.entries) m.pickerItems += e.title;
  m.loadTarget = target;
  m.mode = MaintMode::kPicker;
  m.view.current = m.view.top = 1;
  m.lastPct = -1;
  DrawScreen(m);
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
    const PickerEntry& e = m.entries[size_t(i - 1)];
    const TagWindow& other = m.win[size_t(3 - m.loadTarget)];
    if (other.loaded && other.fileName == e.fileName) {
      Message(m, " Can't load same file in both windows ", 36);
      return;
    }
    name = e.fileName;
  }
  m.mode = MaintMode::kList;
  m.active = m.loadTarget;
  if (m.Active().loaded && m.Active().changed) AskSave(m, m.active);
  LoadIntoWindow(m, m.active, name);
}

}  // namespace ql3
