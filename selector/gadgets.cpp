// The browse list as the gadgets redraw it: the same picker call the
// command loop makes, and the window kept over the current item.
#include "gadgets.h"

#include "scrollbar.h"

namespace ql3 {

int CallPicker(Selector& s, int countEvent) {
  int ev = countEvent, row = 0, col = 0;
  TagListScreen(s).Pick(s.con, s.picker, kTagWidth, s.tags.Items(), s.current, s.top, ev,
                        HotMarker(s), s.Param(kWrapLists) != 0, row, col);
  return ev;
}

void KeepVisible(Selector& s) {
  ScrollPosition pos{s.tags.count, s.current, s.top};
  pos.KeepVisible(s.Visible());
  s.top = pos.top;
}

}  // namespace ql3
