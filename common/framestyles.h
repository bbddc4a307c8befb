// The eleven frame styles shared by the tagline list frame and the console's
// box drawing. Characters are code page 437. Style 0 has no frame lines: its
// cells are blanks here, and the box drawing puts the caller's character
// (the programs give a blank) on every edge.
#pragma once

#include <array>
#include <cstdint>

namespace ql3 {

struct FrameChars {
  uint8_t top, bottom, left, right;
  uint8_t topLeft, topRight, bottomLeft, bottomRight;
};

inline constexpr int kFrameStyleCount = 11;  // styles 0 to 10

inline constexpr std::array<FrameChars, kFrameStyleCount> kFrameStyles = {{
    {32, 32, 32, 32, 32, 32, 32, 32},
    {196, 196, 179, 179, 218, 191, 192, 217},
    {205, 205, 186, 186, 201, 187, 200, 188},
    {205, 205, 179, 179, 213, 184, 212, 190},
    {196, 196, 186, 186, 214, 183, 211, 189},
    {220, 223, 219, 219, 220, 220, 223, 223},
    {220, 223, 221, 222, 220, 220, 223, 223},
    {196, 196, 179, 179, 254, 254, 254, 254},
    {205, 205, 186, 186, 254, 254, 254, 254},
    {196, 196, 179, 179, 219, 219, 219, 219},
    {205, 205, 186, 186, 219, 219, 219, 219},
}};

// The characters of `style`; an out-of-range style (the file is not
// validated) draws as style 0.
constexpr const FrameChars& FrameStyleChars(int style) {
  return kFrameStyles[(style >= 0 && style < kFrameStyleCount) ? style : 0];
}

}  // namespace ql3
