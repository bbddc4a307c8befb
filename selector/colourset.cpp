// The sixteen colour sets on the browse screen: the keys that choose one
// and the order in which a set is put on the screen.
#include "gadgets.h"

namespace ql3 {

namespace {

// The set a key asks for; 0 when it is no colour-set key.
int SetOfKey(const Selector& s, int ev) {
  int set = s.cs.set;
  if (ev == '+' || ev == '=') return set % kColourSetCount + 1;
  if (ev == '-') return set == 1 ? kColourSetCount : set - 1;
  if (ev == key::AltLetter('J')) return ClampSet(s.cfg.EditedSet);
  return ColourSetOfAltKey(ev);
}

// On VGA-class screens the screen goes blank in the old colours first and
// the new colours are loaded only once the screen is drawn, so the old
// colours never show the new picture. Applying the set programs the palette
// registers and fills the screen.
void UseColourSet(Selector& s, int set) {
  if (s.display.vgaClass) s.con.FillBox(1, 1, s.con.Rows(), s.con.Cols(), s.Colour(kWindowColor));
  ApplyColourSet(s, set);
  DrawBrowseScreen(s);
  ApplyDacColours(s);
  UpdateThumb(s, true);
}

}  // namespace

void ApplyColourSet(Selector& s, int set) {
  ql3::ApplyColourSet(s.con, s.cfg, s.display.Class(), s.cs, set);
}

void ApplyDacColours(Selector& s) { LoadDacColours(s.con, s.cfg, s.display.Class(), s.cs.set); }

bool ColourSetKey(Selector& s, int ev) {
  int set = SetOfKey(s, ev);
  if (set == 0) return false;
  UseColourSet(s, set);
  return true;
}

}  // namespace ql3
