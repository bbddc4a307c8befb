// The in-place field over a list row or the title line, and the prompt on
// the bottom row: the shared field editor in the maintenance program's
// places and colours.
#include <vector>

#include "editing.h"
#include "field_edit.h"
#include "strutil.h"

namespace ql3 {

namespace {

// The marker (a double bar and an arrow) over the mark field, the text
// field right of it.
constexpr int kMarkerCol = kMaintListGeometry.ListCol();
constexpr int kFieldCol = kMarkerCol + 2;
constexpr int kFieldWidth = 50;

}  // namespace

EditResult EditInPlace(Maint& m, const std::string& text, int row, const InPlaceColours& colours) {
  EditResult r;
  std::string before = PadTo(text.substr(0, std::min(text.size(), size_t(kFieldWidth))), kFieldWidth);
  r.field = before;
  m.con.HidePointer();
  m.con.WriteChar(row, kMarkerCol, 205, colours.marker);
  m.con.WriteChar(row, kMarkerCol + 1, 16, colours.marker);
  m.con.ShowPointer();
  m.con.MovePointer(row, 53);
  r.exitKey = EditUntilDone(m.con, r.field, r.length,
                            FieldLook{row, kFieldCol, colours.edit, colours.normal, 0});
  r.unchanged = r.field == before;
  return r;
}

EditResult PromptLine(Maint& m, const std::string& prompt, const std::string& field) {
  EditResult r;
  r.field = field;
  int rows = m.con.Rows(), cols = m.con.Cols();
  std::vector<uint8_t> saved;
  m.con.SaveBox(rows, 1, rows, cols, saved);
  r.exitKey = PromptLine(m.con, prompt, r.field, r.length, PromptLook{m.Colour(kPromptColor), 0, 0});
  m.con.HidePointer();
  m.con.RestoreBox(rows, 1, rows, cols, saved);
  m.con.ShowPointer();
  r.unchanged = r.field == field;
  return r;
}

}  // namespace ql3
