// The refusals of the maintenance command loop, in the order they are tried.
#include "commands.h"

#include "maint.h"

namespace ql3 {

namespace {

bool ActiveReadOnly(const Maint& m) { return m.win[size_t(m.active)].readOnly; }
bool OtherReadOnly(const Maint& m) {
  const TagWindow& o = m.win[size_t(3 - m.active)];
  return o.loaded && o.readOnly;
}
bool NoMarks(const Maint& m) { return m.win[size_t(m.active)].markCount == 0; }
bool NoOther(const Maint& m) { return !m.win[size_t(3 - m.active)].loaded; }

// Instead of a command that needs the other window: its file picker.
void PickOther(Maint& m) {
  m.loadTarget = 3 - m.active;
  OpenFilePicker(m, m.loadTarget);
}

}  // namespace

const std::vector<RefusalRule<Maint>> kMaintRefusals = {
    {kMoveFromReadOnly, ActiveReadOnly, " Cannot Move from RO file", 45},
    {kToReadOnly, OtherReadOnly, " Cannot Copy/Move to RO file", 45},
    {kEditsReadOnly, ActiveReadOnly, " Cannot edit or sort RO file", 45},
    {kNeedsMarks, NoMarks, " Copy/Move/Delete operate on marked taglines - none found ", 45},
    {kNeedsOther, NoOther, " Switch/Copy/Move/DupeMark requires second file ", 36, PickOther},
};

}  // namespace ql3
