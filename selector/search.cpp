// The search window's ordering of the tagline table.
#include "selector.h"

namespace ql3 {

void CloseSearchOrder(Selector& s) {
  // No search reorders the table yet; closing only forgets the window.
  s.searchCount = 0;
}

}  // namespace ql3
