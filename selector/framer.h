// FRAMER: frame definitions from a frame file (*.FRM), one framed line per
// call. The definitions of the file last read are cached for the run.
#pragma once

#include <string>
#include <vector>

namespace ql3 {

inline constexpr int kMaxFrameDefinitions = 100;

// The frame file last read and its definitions ("@cr@" and "@lf@" already
// turned into CR and LF).
struct FramerCache {
  std::string file;
  std::vector<std::string> definitions;
};

// Whether a line (trailing blanks removed) is a frame definition: marker,
// gap digit, repeat flag 0 or 1, template holding the marker.
bool IsFrameDefinition(const std::string& line);
// The definitions of the lines of a frame file, at most 100.
std::vector<std::string> FrameDefinitions(const std::vector<std::string>& lines);
// `text` read backwards with every bracket character swapped for its partner.
std::string MirrorText(const std::string& text);
// The framed line of one definition; empty with `partial` set when it
// cannot hold the tagline within 50 characters.
std::string FrameWith(const std::string& definition, const std::string& text, bool& partial);

// One call: `index` (the definitions used so far) grows by one and `out`
// gets that definition's framed line; `last` tells that it was the last
// one. With no definition at all nothing is changed but the cache.
void FRAMER(FramerCache& cache, const std::string& file, const std::string& text,
            std::string& out, int& index, bool& last, bool& partial);

}  // namespace ql3
