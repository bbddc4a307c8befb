// Code page 437 <-> Unicode. The screen holds CP437 bytes; only the terminal
// backend speaks UTF-8. Codes 0-31 and 127 show as the PC's glyphs (smileys,
// card suits, notes, arrows, the house); 0 shows as a blank, 255 as a
// no-break space.
#pragma once

#include <cstdint>
#include <string>

namespace ql3 {

// The Unicode code point shown for a CP437 code.
char32_t Cp437ToUnicode(uint8_t code);

// Appends the UTF-8 form of the glyph of a CP437 code.
void AppendCp437Utf8(std::string& out, uint8_t code);

// Bytes of the UTF-8 form of a CP437 glyph (1 to 3).
int Cp437Utf8Length(uint8_t code);

// The CP437 code of a typed character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t cp);

// Appends the UTF-8 form of any code point (used for the notice text).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace ql3
