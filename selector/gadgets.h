// What the browse screen's smaller commands share: the list redraw and the
// Gruvo key sequence. Private to the selector's gadgets.
#pragma once

#include <vector>

#include "selector.h"
#include "strutil.h"

namespace ql3 {

// One call of the picker on the browse list, with the layout and colours the
// command loop uses. `countEvent` is the tagline count (draw, then poll
// once) or kPickDisplayOnly (draw only). Returns the picker's event.
int CallPicker(Selector& s, int countEvent);
// Moves the window so that the current item is in it.
void KeepVisible(Selector& s);

// The Gruvo letter set and the key sequence typed for the transform menu:
// "B", 5 to 10 letters of the set, Enter.
inline constexpr char kGruvoLetters[] = "IJOUALRCWVGYNZHX!P";
std::vector<int> GruvoKeys(Random& rng);

}  // namespace ql3
