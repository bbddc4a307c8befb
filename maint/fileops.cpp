// Creating a tag file from a name the user types, and deleting the active
// window's file so that only its backup remains.
#include <vector>

#include "editing.h"
#include "fatal.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

namespace {

constexpr char kNamePrompt[] = "New File Name (omit .TAG extension): ";
constexpr std::string_view kRefusedInNames = " .\"/\\:[]*+,;<=>?|";

// Writes the new file's two lines, in the encoding new files get; false,
// with the reason shown, when the file could not be written whole (no part
// of it is left behind).
bool CreateTagFile(Maint& m, const std::string& name, const std::string& diskName) {
  std::vector<std::string> lines{kStardom};
  FileResult r = SaveTagFile(ResolvePath(m.tagDir + diskName), CreationLine(name, Now()), true, lines,
                             "\r\n", NewFileForm());
  if (!r) MessageWait(m, " " + FileErrorText(r.action, name, r.err) + " ");
  return bool(r);
}

}  // namespace

bool ValidTagFileName(const std::string& name) {
  if (name.size() < 5 || name.size() > 12 || name.substr(name.size() - 4) != ".TAG") return false;
  for (char c : std::string_view(name).substr(0, name.size() - 4)) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || kRefusedInNames.find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string CreationLine(const std::string& name, const DateTime& at) {
  return name + " created on " + DateText(at) + " at " + TimeText(at);
}

std::string NewTagFile(Maint& m) {
  for (;;) {
    EditResult r = PromptLine(m, kNamePrompt, std::string(8, ' '));
    m.con.WaitRelease();
    if (!r.Accepted()) return "";
    std::string name = UpperCase(TrimRight(r.field)) + ".TAG";
    if (!ValidTagFileName(name)) {
      Message(m, " Invalid file name ", 24);
      continue;
    }
    // Names are matched without regard to case: mytags.tag is MYTAGS.TAG.
    const std::string diskName = NameOnDisk(name);
    if (Exists(m.tagDir + diskName)) {
      Message(m, " " + name + " already exists ", 24);
      continue;
    }
    if (!CreateTagFile(m, name, diskName)) return "";
    InfoMessage(m, name + " file created ", 36);
    return diskName;
  }
}

void DeleteWindowFile(Maint& m) {
  TagWindow& w = m.Active();
  const std::string name = ShownName(w.fileName);
  if (w.changed &&
      !Ask(m, " " + name + " has changed - confirm deletion request (Y/[N]) ", 'N', kMessageColor))
    return;
  if (!Ask(m, "Confirm  deletion of " + name + "  Y/[N] ", 'N', kMessageColor)) return;
  // The file moves to its backup name in one rename, over the older
  // backup: a failure or a kill at any point leaves the file and a backup,
  // and a failure leaves the window as it was.
  FileResult r = MoveToBackup(ResolvePath(m.tagDir + w.fileName), TagBackupName);
  if (!r) {
    MessageWait(m, " " + FileErrorText("back up", name, r.err) + " - not deleted ");
    return;
  }
  w.Clear();
  w.loaded = w.changed = w.readOnly = w.positioned = false;
  w.fileName.clear();
  w.rawTitle.clear();
  w.displayTitle.clear();
  w.savedCurrent = w.savedTop = 1;
  if (m.Other().loaded)
    SwitchWindow(m);
  else
    OpenFilePicker(m, m.active);
  DrawList(m);  // the screen the deletion left, under its message
  Message(m, " Deleting " + name + " ", 24);
}

}  // namespace ql3
