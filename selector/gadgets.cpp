// The browse list as the gadgets redraw it: the same picker call the
// command loop makes, and the window kept over the current item.
#include "gadgets.h"

#include "scrollbar.h"

namespace ql3 {

int CallPicker(Selector& s, int countEvent) {
  int ev = countEvent;
  ListWindow win = TagListWindow(s);
  int wr = win.ListRow(), wc = win.ListCol();
  LISTPICK(s.con, s.picker, kTagWidth, s.tags.Items(), s.current, s.top, ev,
           TagListLook(s, s.hotMarker), wr, wc);
  return ev;
}

void KeepVisible(Selector& s) {
  ScrollPosition pos{s.tags.count, s.current, s.top};
  pos.KeepVisible(s.Visible());
  s.top = pos.top;
}

}  // namespace ql3
