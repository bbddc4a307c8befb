// Picture sources: the program's screen pictures and logos kept as text a
// person can edit and review, and their compiled form.
//
// A source holds a legend, 25 lines of characters and 25 lines of colour
// letters:
//
//   # comments before the legend
//   legend
//   W 1F  bright white on blue        (letter, attribute in hex, words)
//   text
//   ...25 lines of at most 80 characters (CP437 glyphs as their Unicode
//      forms; short lines are padded with blanks)...
//   colours
//   ...25 lines of exactly 80 legend letters...
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pictureslots.h"

namespace ql3 {

inline constexpr int kPictureRows = 25, kPictureCols = 80;
inline constexpr size_t kPictureBytes = 4000;
// Cells row by row, two bytes each: character, attribute.
using Picture = ScreenPicture;

// The picture of a source text; nothing, with the reason in `error`
// (line number included), when the source is not well formed.
std::optional<Picture> ParsePicture(std::string_view source, std::string* error);
// The same for a file.
std::optional<Picture> ReadPictureSource(const std::string& path, std::string* error);

inline int PictureChar(const Picture& p, int row, int col) {
  return p[size_t((row - 1) * kPictureCols + col - 1) * 2];
}
inline int PictureAttr(const Picture& p, int row, int col) {
  return p[size_t((row - 1) * kPictureCols + col - 1) * 2 + 1];
}

}  // namespace ql3
