// The gallery source compiler. A source is lines of "key value...";
// "#" starts a comment. Keys: title, the item names (WindowColor ...
// PointerColor), ega (16 values), dac (entry, red, green, blue), and the
// style names (FrameStyle ... PointerChar). Missing palette lines keep the
// factory palette.
#include "gallerysource.h"

#include <array>
#include <sstream>
#include <vector>

#include "config.h"

namespace ql3 {

// Listed in item order, 1 to 15, so each key's index is also the byte position of its colour in
// the compiled block.
const std::array<const char*, 15> kGalleryItemKeys = {
    "WindowColor", "MenuColor",    "MenuHotColor", "TagFrameColor", "LabelColor",
    "TagColor",    "BarColor",     "EditColor",    "ArrowColor",    "TrackColor",
    "ThumbColor",  "MessageColor", "PromptColor",  "StatusColor",   "PointerColor"};

namespace {

const char* const* const kItems = kGalleryItemKeys.data();
const char* const kStyles[] = {"FrameStyle",  "ThumbChar",     "TrackChar",
                               "UpArrowChar", "DownArrowChar", "PointerChar"};
// A colour name's index is its colour number, from black 0 to white 15.
const char* const kColourNames[] = {
    "black",    "blue",      "green",      "cyan",      "red",      "magenta", "brown",  "grey",
    "darkgrey", "lightblue", "lightgreen", "lightcyan", "lightred", "pink",    "yellow", "white"};

int IndexOf(const char* const* names, int n, const std::string& s) {
  for (int i = 0; i < n; ++i)
    if (s == names[i]) return i;
  return -1;
}

// A colour by name or number, or -1.
int ColourOf(const std::string& s) {
  int i = IndexOf(kColourNames, 16, s);
  if (i >= 0) return i;
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 2)
    return -1;
  int v = std::stoi(s);
  return v <= 15 ? v : -1;
}

bool Number(std::istringstream& in, int max, int& v) {
  return (in >> v) && v >= 0 && v <= max;
}

}  // namespace

// Items and styles start at -1, meaning not seen, and all must be given. The palettes start from
// factory set 1, so ega and dac lines are optional. A key given twice keeps its last value.
std::optional<std::string> CompileGallery(const std::string& text, std::string* error) {
  std::string title;
  std::array<int, 15> items;
  std::array<int, 6> styles;
  items.fill(-1);
  styles.fill(-1);
  std::array<int, 16> ega{};
  std::array<std::array<int, 3>, 16> dac{};
  ConfigRecord factory;
  FactoryConfig(factory, true);
  for (size_t e = 0; e < 16; ++e) {
    ega[e] = factory.EgaPalette[1][e];
    for (size_t c = 0; c < 3; ++c) dac[e][c] = factory.DacPalette[1][e][c + 1];
  }
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Everything from '#' on is dropped before the key is read; a blank or comment-only line is
    // skipped.
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    if (key == "title") {
      // The title is the rest of the line, trimmed of trailing spaces and carriage returns.
      std::getline(in >> std::ws, title);
      while (!title.empty() && (title.back() == ' ' || title.back() == '\r')) title.pop_back();
      if (title.size() > 30) return fail("a title has at most 30 characters");
      for (char ch : title)
        if (uint8_t(ch) < 32 || uint8_t(ch) > 126) return fail("a title is plain ASCII");
    } else if (int i = IndexOf(kItems, 15, key); i >= 0) {
      std::string fg, on, bg;
      // "white on blue" gives f = 15 and b = 1, so the stored attribute is 1*16 + 15 = 31.
      int f = (in >> fg) ? ColourOf(fg) : -1, b = (in >> on >> bg) ? ColourOf(bg) : -1;
      if (f < 0 || b < 0 || on != "on") return fail("write a colour as: white on blue");
      items[size_t(i)] = b * 16 + f;
    } else if (int s = IndexOf(kStyles, 6, key); s >= 0) {
      int v = 0;
      // FrameStyle (index 0) takes 0 to 10; the character styles take 0 to 255.
      if (!Number(in, s == 0 ? 10 : 255, v))
        return fail("a style is a number (frame 0-10, characters 0-255)");
      styles[size_t(s)] = v;
    } else if (key == "ega") {
      for (int e = 0; e < 16; ++e)
        if (!Number(in, 63, ega[size_t(e)])) return fail("ega takes 16 values 0-63");
    } else if (key == "dac") {
      int e = 0;
      // A dac line names one entry, so entries not mentioned keep their factory levels.
      if (!Number(in, 15, e)) return fail("dac takes an entry 0-15, then red, green and blue");
      for (int c = 0; c < 3; ++c)
        if (!Number(in, 63, dac[size_t(e)][size_t(c)])) return fail("a dac level is 0-63");
    } else {
      return fail("unknown key " + key);
    }
  }
  if (title.empty()) return fail("no title");
  for (int i = 0; i < 15; ++i)
    if (items[size_t(i)] < 0) return fail(std::string("no ") + kItems[i]);
  for (int s = 0; s < 6; ++s)
    if (styles[size_t(s)] < 0) return fail(std::string("no ") + kStyles[s]);
  // The title is padded to 30 and followed by a space, making 31 bytes; then come 15 + 16 + 48 + 6
  // bytes, 116 in all.
  std::string out = title + std::string(30 - title.size(), ' ') + ' ';
  for (int v : items) out += char(v);
  for (int v : ega) out += char(v);
  for (const auto& d : dac)
    for (int v : d) out += char(v);
  for (int v : styles) out += char(v);
  return out;
}

}  // namespace ql3
