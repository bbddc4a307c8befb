// Editing the current tagline, inserting a new one, and changing the
// window's title: each in the in-place field.
#include "editing.h"
#include "strutil.h"

namespace ql3 {

namespace {

// The current tagline's field over its list row.
EditResult EditCurrent(Maint& m) {
  TagWindow& w = m.Active();
  int row = 4 + m.view.current - m.view.top;
  InPlaceColours colours{m.Colour(kBarColor), m.Colour(kTagColor), m.Colour(kEditColor)};
  return EditInPlace(m, std::string(w.Field(m.view.current)), row, colours);
}

void StoreField(TagWindow& w, int i, const EditResult& r) {
  size_t at = size_t(i - 1) * kRecordWidth + 2;
  w.records.replace(at, kTextWidth, PadTo(r.field.substr(0, size_t(r.length)), kTextWidth));
}

// The list after an edit: drawn again (the window grows or shrinks with a
// short list), and the buttons let go.
void AfterEdit(Maint& m, int visibleBefore) {
  m.view.visible = m.Visible();
  if (m.view.visible != visibleBefore) {
    m.lastPct = -1;
    DrawScreen(m);
  } else {
    DrawStatusLine(m);
  }
  BringIntoView(m.view, m.view.current, m.Count());
  DrawList(m);
  m.redraw = true;
  m.con.WaitRelease();
}

}  // namespace

void EditTagline(Maint& m) {
  TagWindow& w = m.Active();
  if (HoldsStandIn(w, m.view.current)) {
    Message(m, kNotEditableText, 36);
    return;
  }
  EditResult r = EditCurrent(m);
  if (r.Accepted()) {
    StoreField(w, m.view.current, r);
    if (!r.unchanged) w.changed = true;
  }
  AfterEdit(m, m.Visible());
}

void InsertTagline(Maint& m) {
  TagWindow& w = m.Active();
  if (w.count >= kSlotCount) {
    Message(m, " Insufficient memory to insert new tag ", 27);
    return;
  }
  int visibleBefore = m.Visible();
  int at = m.view.current;
  std::string slot = "  " + PadTo(m.pasteMode ? m.clipboard : std::string(), kTextWidth);
  w.records.insert(size_t(at - 1) * kRecordWidth, slot.substr(0, kRecordWidth));
  ++w.count;
  AfterEdit(m, visibleBefore);
  EditResult r = EditCurrent(m);
  visibleBefore = m.Visible();
  if (r.Accepted()) {
    StoreField(w, at, r);
    w.changed = true;
  } else {
    w.records.erase(size_t(at - 1) * kRecordWidth, kRecordWidth);
    --w.count;
  }
  AfterEdit(m, visibleBefore);
}

void PasteCommand(Maint& m) {
  m.pasteMode = true;
  m.handOn = 'I';  // refused like any insertion, but the mode stays on
}

void ChangeTitle(Maint& m) {
  TagWindow& w = m.Active();
  if (w.kept.IsForeign(TrimRight(w.rawTitle))) {
    Message(m, " This title holds characters shown as \xB1: it cannot be edited ", 36);
    return;
  }
  int colour = m.Colour(kLabelColor);
  std::string edited;
  for (;;) {
    EditResult r = EditInPlace(m, w.rawTitle, 3, InPlaceColours{colour, colour, colour});
    edited = TrimRight(r.field);
    if (edited.find('%') != std::string::npos) break;
    Message(m, " Title must have % preceding hot letter ", 36);
  }
  if (edited != w.rawTitle) w.changed = true;
  w.rawTitle = edited;
  w.displayTitle = edited;
  w.displayTitle.erase(edited.find('%'), 1);
  DrawTitleLine(m);
  m.con.WaitRelease();
}

}  // namespace ql3
