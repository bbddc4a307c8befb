// The transform menu.
#include "selector.h"

namespace ql3 {

bool TransformLoop(Selector&) { return false; }

}  // namespace ql3
