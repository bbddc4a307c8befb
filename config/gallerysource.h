// Gallery files from their text sources: a title, the fifteen colour items
// ("white on blue" or "15 on 1"), the EGA palette, the DAC colours and the
// six styles, compiled into the 116 bytes the gallery loads.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace ql3 {

inline constexpr size_t kGalleryFileBytes = 116;

// The keys of the fifteen colour items, in the order of the set.
extern const std::array<const char*, 15> kGalleryItemKeys;

// The file's bytes, or nothing with the reason (and line) in `error`.
std::optional<std::string> CompileGallery(const std::string& text, std::string* error);

}  // namespace ql3
