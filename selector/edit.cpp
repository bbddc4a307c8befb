// Editing, inserting and deleting taglines in the table.
//
// A refused command says why in the message box and changes nothing. The
// table is only marked changed here; the save offer writes it back.
#include <algorithm>

#include "field_edit.h"
#include "gadgets.h"
#include "selector.h"
#include "tagfile.h"

namespace ql3 {

namespace {

// Draws the tagline window's rows now, without reading an event.
// The list as it is now: the picker would draw as many rows as it drew last.
void DrawList(Selector& s) {
  s.picker.count = s.tags.count;
  CallPicker(s, kPickDisplayOnly);
}

// Why the edit command may not run; empty when it may.
std::string EditRefusal(const Selector& s, bool insert, int& ticks) {
  ticks = 36;
  if (s.lastTag) return " Cannot Edit or Insert when 'Last Tag' displayed ";
  if (s.tags.editingDisabled) return " Truncated or R/O file: cannot edit or insert tags ";
  if (s.ListMode() == BrowseMode::kSearchWindow) return " Can't edit or add tag in search window ";
  if (insert && s.tags.count >= s.tags.capacity) {
    ticks = 27;
    return " Insufficient memory to insert new tag ";
  }
  // Characters the screen shows as a stand-in could not survive an edit.
  if (!insert && s.tags.kept.IsForeign(FormatRecordForWrite(s.tags.Record(s.current))))
    return kNotEditableText;
  return "";
}

// Opens a blank record at the highlighted place.
void InsertBlank(Selector& s) {
  TagTable& t = s.tags;
  int old = t.count;
  size_t at = size_t(s.current) * kTagWidth;
  size_t end = size_t(old + 1) * kTagWidth;
  t.data.insert(at, std::string(kTagWidth, ' '));
  t.data.erase(end + kTagWidth, kTagWidth);  // the blank record after the last one
  t.count = old + 1;
  int window = s.con.Rows() - 5;
  if (old < window && (old > 2 || t.count < window)) DrawBrowseScreen(s);
  DrawList(s);
}

// Takes the highlighted record out; the records after it move up.
void RemoveCurrent(Selector& s) {
  TagTable& t = s.tags;
  size_t at = size_t(s.current) * kTagWidth;
  t.data.erase(at, kTagWidth);
  t.data.insert(size_t(t.count) * kTagWidth, std::string(kTagWidth, ' '));
  --t.count;
  s.current = std::min(s.current, t.count);
  DrawBrowseScreen(s);
  int v = s.Visible();
  s.top = std::clamp(s.top, std::max(1, s.current - v + 1), s.current);
  s.top = std::max(1, std::min(s.top, t.count - v + 1));
  DrawList(s);
}

// Edits the highlighted row in place until the user is done with it.
int EditRow(Selector& s, std::string& text, int& length) {
  const ListGeometry& at = kTagListGeometry;
  int row = at.ListRow() + (s.current - s.top);
  s.con.MovePointer(row, at.ListCol() + kTagWidth - 1);
  return EditUntilDone(s.con, text, length,
                       FieldLook{row, at.ListCol(), s.Colour(kEditColor), s.Colour(kTagColor), 0});
}

void EditOrInsert(Selector& s, bool insert) {
  if (s.mode == BrowseMode::kFileList) return;
  int ticks = 0;
  std::string refusal = EditRefusal(s, insert, ticks);
  if (!refusal.empty()) {
    Message(s, refusal, ticks);
    return;
  }
  if (insert) InsertBlank(s);
  // A click that chose the command is let go before the row is edited.
  s.con.WaitRelease();

  std::string text = s.tags.Record(s.current);
  const std::string before = text;
  int length = 0;
  int exitKey = EditRow(s, text, length);
  if (exitKey == key::kEnter || exitKey == kMousePrimary) {
    if (!insert || text != before) s.tags.edited = true;
    s.tags.SetRecord(s.current, text.substr(0, size_t(length)));
  } else if (insert) {
    RemoveCurrent(s);
  }
  s.redraw = true;
  s.con.WaitRelease();
}

}  // namespace

void EditTag(Selector& s) { EditOrInsert(s, false); }

void InsertTag(Selector& s) { EditOrInsert(s, true); }

void DeleteTag(Selector& s) {
  if (s.ListMode() == BrowseMode::kSearchWindow || s.mode == BrowseMode::kFileList) return;
  if (s.lastTag) {
    Message(s, " Cannot delete 'Last Tag' ", 36);
    return;
  }
  if (s.tags.editingDisabled) {
    Message(s, " Truncated or R/O file: cannot delete tag ", 36);
    return;
  }
  if (s.tags.count < 2) {
    Message(s, " Yo! You can't take away my _only_ tag line! ", 36);
    return;
  }
  char answer = AskChoice(s.con, "Confirm tagline deletion Y/[N]?", 24, "YN", 'N', s.con.Cols(),
                          s.Colour(kPromptColor));
  if (answer != 'Y') return;
  RemoveCurrent(s);
  s.tags.deleted = true;
}

}  // namespace ql3
