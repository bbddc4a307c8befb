// Colour sets on the screen: applying a set and the keys that choose one.
#include "colour_set.h"

namespace ql3 {

// Keeps the background nibble and sets the foreground to 15, or to 14 when it is already 15.
// Examples: 0x17 gives 0x1F, and 0x1F gives 0x1E.
int HotColourOf(int attr) { return (attr & 0xF0) | ((attr & 0x0F) == 15 ? 14 : 15); }

void ApplyColourSet(Console& con, const ConfigRecord& cfg, DisplayClass display,
                    ColourSetInUse& in, int set) {
  // Clamping comes before any indexing, so 99 becomes set 16 and 0 becomes set 1.
  in.set = ClampSet(set);
  const size_t n = size_t(in.set);
  for (int i = 1; i <= kColourItemCount; ++i) in.colour[size_t(i)] = cfg.Colors[n][size_t(i)];
  for (int i = 1; i <= kStyleCount; ++i) in.style[size_t(i)] = cfg.Styles[n][size_t(i)];
  if (display.ega || display.vga) {
    const auto& ega = cfg.EgaPalette[n];
    // Only the low six bits of each palette byte are written: 69 writes 5.
    for (int e = 0; e < 16; ++e) con.SetPaletteRegister(e, ega[size_t(e)] & 63);
  }
  // The colours are copied before this fill, so the screen takes the new set's window colour.
  con.FillBox(1, 1, con.Rows(), 80, in.colour[kWindowColor]);
  in.listHot = HotColourOf(in.colour[kTagColor]);
  in.barHot = HotColourOf(in.colour[kBarColor]);
}

void LoadDacColours(Console& con, const ConfigRecord& cfg, DisplayClass display, int set,
                    bool black) {
  if (!display.vga) return;
  const auto& ega = cfg.EgaPalette[size_t(set)];
  const auto& dac = cfg.DacPalette[size_t(set)];
  for (int e = 0; e < 16; ++e) {
    const auto& d = dac[size_t(e)];
    if (black)
      con.SetDac(ega[size_t(e)] & 63, 0, 0, 0);
    else
      con.SetDac(ega[size_t(e)] & 63, d[kRed], d[kGreen], d[kBlue]);
  }
}

int ColourSetOfAltKey(int key) {
  for (int d = 0; d <= 9; ++d)
    if (key == key::AltDigit(d)) return d == 0 ? 10 : d;
  for (char c = 'A'; c <= 'F'; ++c)
    if (key == key::AltLetter(c)) return 11 + (c - 'A');
  return 0;
}

}  // namespace ql3
