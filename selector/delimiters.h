// The word separators of the selector: whole-word search and the text
// transforms split words at these characters.
#pragma once

#include <string_view>

namespace ql3 {

inline constexpr std::string_view DelimiterSet = "` -_=+!?*$#@^%&{}[]();:\\/|><.,\"";
static_assert(DelimiterSet.size() == 31);

inline bool IsDelimiter(char c) { return DelimiterSet.find(c) != std::string_view::npos; }

}  // namespace ql3
