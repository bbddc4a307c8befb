// Tag search: the prompt, the in-place search and the search window.
#include "selector.h"

namespace ql3 {

void SearchTags(Selector&) {}

void CloseSearchWindow(Selector& s) { s.searchCount = 0; }

}  // namespace ql3
