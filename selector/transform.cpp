// The transform menu.
#include "selector.h"

namespace ql3 {

bool TransformLoop(Selector&) { return false; }

void DrawTransformMenu(Selector&) {}

}  // namespace ql3
