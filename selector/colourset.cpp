// The sixteen colour sets on the browse screen: the keys that choose one
// and the order in which a set is put on the screen.
#include "gadgets.h"

namespace ql3 {

namespace {

// The set a key asks for; 0 when it is no colour-set key.
int SetOfKey(const Selector& s, int ev) {
  if (ev == '+' || ev == '=') return s.set % kColourSetCount + 1;
  if (ev == '-') return s.set == 1 ? kColourSetCount : s.set - 1;
  if (ev == key::AltLetter('J')) return ClampSet(s.cfg.EditedSet);
  for (int d = 0; d <= 9; ++d)
    if (ev == key::AltDigit(d)) return d == 0 ? 10 : d;
  for (char c = 'A'; c <= 'F'; ++c)
    if (ev == key::AltLetter(c)) return 11 + (c - 'A');
  return 0;
}

void FillScreen(Selector& s) {
  s.con.FillBox(1, 1, s.con.Rows(), s.con.Cols(), s.colour[kWindowColor]);
}

// On VGA-class screens the screen goes blank in the old colours first and
// the new colours are loaded only once the screen is drawn, so the old
// colours never show the new picture.
void UseColourSet(Selector& s, int set) {
  if (s.vgaClass) FillScreen(s);
  ApplyColourSet(s, set);
  SetPaletteRegisters(s);
  FillScreen(s);
  DrawBrowseScreen(s);
  SetDacColours(s);
  UpdateThumb(s, true);
}

}  // namespace

void SetPaletteRegisters(Selector& s) {
  if (!s.egaClass && !s.vgaClass) return;
  const auto& ega = s.cfg.EgaPalette[size_t(s.set)];
  for (int e = 0; e < 16; ++e) s.con.SetPaletteRegister(e, ega[size_t(e)] & 63);
}

void SetDacColours(Selector& s, bool black) {
  if (!s.vgaClass) return;
  const auto& ega = s.cfg.EgaPalette[size_t(s.set)];
  const auto& dac = s.cfg.DacPalette[size_t(s.set)];
  for (int e = 0; e < 16; ++e) {
    const auto& c = dac[size_t(e)];
    if (black)
      s.con.SetDac(ega[size_t(e)] & 63, 0, 0, 0);
    else
      s.con.SetDac(ega[size_t(e)] & 63, c[kRed], c[kGreen], c[kBlue]);
  }
}

bool ColourSetKey(Selector& s, int ev) {
  int set = SetOfKey(s, ev);
  if (set == 0) return false;
  UseColourSet(s, set);
  return true;
}

}  // namespace ql3
