// FRAMER: frame definitions and framed lines.
#include "framer.h"

#include "tagline_reader.h"
#include "looktables.h"
#include "dialogs.h"
#include "strutil.h"

namespace ql3 {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ReadDefinitions(FramerCache& cache) {
  std::vector<std::string> lines;
  LineReader reader;
  int eof = 0;
  for (;;) {
    std::string line = ReadTagLine(reader, cache.file, eof);
    // The text after the last line end is not a line of the file.
    if (eof != 0) break;
    lines.push_back(line);
  }
  cache.definitions = FrameDefinitions(lines);
}

}  // namespace

// Accepts a right-trimmed line of 4 to 40 characters: marker, gap digit, repeat flag 0 or 1, then
// the template. Only a non-blank marker needs a template of two or more characters that holds it,
// so "|10|" fails.
bool IsFrameDefinition(const std::string& line) {
  if (line.size() < 4 || line.size() > 40) return false;
  char marker = line[0];
  if (!IsDigit(line[1]) || (line[2] != '0' && line[2] != '1')) return false;
  if (marker == ' ') return true;
  std::string tmpl = line.substr(3);
  return tmpl.size() >= 2 && tmpl.find(marker) != std::string::npos;
}

std::vector<std::string> FrameDefinitions(const std::vector<std::string>& lines) {
  std::vector<std::string> defs;
  for (const auto& raw : lines) {
    std::string line = TrimRight(raw);
    if (!IsFrameDefinition(line)) continue;
    // The cap is checked before each push, so the 101st definition ends the scan. The 40-character
    // limit counts "@cr@" and "@lf@" before they shrink to one character.
    if (int(defs.size()) == kMaxFrameDefinitions) break;
    ReplaceAll(line, "@cr@", "\r");
    ReplaceAll(line, "@lf@", "\n");
    defs.push_back(line);
  }
  return defs;
}

std::string MirrorText(const std::string& text) {
  std::string out(text.rbegin(), text.rend());
  for (char& c : out) c = BracketPartner(c);
  return out;
}

std::string FrameWith(const std::string& definition, const std::string& text, bool& partial) {
  partial = false;
  char marker = definition[0];
  size_t gap = size_t(definition[1] - '0');
  bool repeat = definition[2] == '1';
  std::string tmpl = TrimRight(definition.substr(3));
  std::string left, right;
  size_t at = tmpl.find(marker);
  if (at != std::string::npos) {
    left = tmpl.substr(0, at);
    right = tmpl.substr(at + 1);
  } else {
    left = tmpl;
    right = MirrorText(left);
  }
  std::string l = left, r = right;
  int copies = 0;
  // Both sides grow until together they reach 50 characters, with copies counting the extra ones.
  // For "|11=|=" and ten characters of text, 25 per side gives 62 in all, and six shrinks leave 19
  // per side and 50 in all.
  if (repeat) {
    do {
      l += left;
      r += right;
      ++copies;
    } while (l.size() + r.size() < 50);
  }
  const std::string blanks(gap, ' ');
  std::string out = l + blanks + text + blanks + r;
  // Shrinking stops at one copy. A fixed frame, or a last copy that is still too wide, yields an
  // empty line with partial set.
  while (out.size() > 50) {
    if (!repeat || copies == 0) {
      partial = true;
      return "";
    }
    l.resize(l.size() - left.size());
    r.resize(r.size() - right.size());
    --copies;
    out = l + blanks + text + blanks + r;
  }
  return out;
}

void FRAMER(FramerCache& cache, const std::string& file, const std::string& text,
            std::string& out, int& index, bool& last, bool& partial) {
  // A new file name drops the cache. A file that yields no definitions is read again on each call.
  if (file != cache.file) {
    cache.definitions.clear();
    cache.file = file;
  }
  if (cache.definitions.empty()) ReadDefinitions(cache);
  if (cache.definitions.empty()) return;
  ++index;
  int count = int(cache.definitions.size());
  // Index 0 becomes 1. Past the last definition the index stays at the count, so the last frame
  // repeats.
  if (index < 1 || index > count) index = count;
  last = index == count;
  out = FrameWith(cache.definitions[size_t(index - 1)], text, partial);
}

}  // namespace ql3
