// Editing, inserting and deleting taglines.
#include "selector.h"

namespace ql3 {

void EditTag(Selector& s) { s.insertMode = false; }

void DeleteTag(Selector&) {}

}  // namespace ql3
