// A picture of the screen for people: the cells of a frame, with its
// palette, as an SVG image (for the documentation's screenshots).
#pragma once

#include <string>

#include "console.h"

namespace ql3 {

// The frame's screen as a standalone SVG document, each cell 9 x 18 pixels.
std::string ScreenSvg(const Frame& frame);

}  // namespace ql3
