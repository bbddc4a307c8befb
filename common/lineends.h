// Line ends as the programs read them: CR LF, a lone LF and a lone CR each
// end a line. Files are written back with the line end they were read with
// (CR LF for a file that has none yet).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql3 {

inline constexpr std::string_view kDosLineEnd = "\r\n";

// The lines of `bytes` without their ends; text after the last line end is
// a line too.
std::vector<std::string> SplitLines(std::string_view bytes);
// The first line of `bytes`, up to its line end.
std::string FirstLine(std::string_view bytes);
// The first line end of `bytes`, or CR LF when it has none.
std::string_view LineEndStyle(std::string_view bytes);
// Whether the bytes end with a CR or an LF (an empty text counts as ended).
bool EndsWithLineEnd(std::string_view bytes);

}  // namespace ql3
