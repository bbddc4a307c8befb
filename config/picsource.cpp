// Compiles picture sources (picsource.h) into 4000-byte pictures.
#include "picsource.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "cp437.h"

namespace ql3 {

namespace {

// Decodes one UTF-8 line into code points; false on a malformed sequence.
bool DecodeUtf8(std::string_view s, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    auto b = uint8_t(s[i]);
    // The lead byte gives the continuation count: 0xxxxxxx 0, 110xxxxx 1, 1110xxxx 2, 11110xxx 3;
    // any other lead byte fails.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut short by the end of the line fails as well.
    if (extra < 0 || i + size_t(extra) >= s.size()) return false;
    // The mask keeps the lead byte's payload bits: for C3 A9, C3 & 0x1F = 3, and (3 << 6) | 0x29 =
    // 0xE9.
    char32_t cp = extra == 0 ? b : char32_t(b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      auto c = uint8_t(s[i + size_t(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return true;
}

// A CR before each newline is dropped; a final line without a newline is kept only when not empty,
// so a trailing newline adds no empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

// `at` is the line being read; Fail names it counting from 1, and pic holds each cell as a
// character byte followed by an attribute byte.
struct Parser {
  std::vector<std::string> lines;
  size_t at = 0;
  std::string* error;
  std::map<char, uint8_t> legend;
  Picture pic{};

  bool Fail(const std::string& why) {
    if (error) *error = "line " + std::to_string(at + 1) + ": " + why;
    return false;
  }
  bool Expect(const char* word) {
    if (at >= lines.size() || lines[at] != word)
      return Fail(std::string("\"") + word + "\" expected");
    ++at;
    return true;
  }
  bool Legend() {
    // The legend runs up to the "text" line; a letter given twice keeps its later value, and words
    // after the hex are ignored.
    while (at < lines.size() && lines[at] != "text") {
      std::istringstream in(lines[at]);
      std::string letter, hex;
      in >> letter >> hex;
      if (letter.size() != 1 || hex.size() != 2 ||
          hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return Fail("a legend line is a letter and two hex digits");
      legend[letter[0]] = uint8_t(std::stoi(hex, nullptr, 16));
      ++at;
    }
    return true;
  }
  bool Text() {
    std::u32string cps;
    // Exactly 25 lines are taken; a shorter line is padded with blanks to 80, and a failing
    // character is named by its column from 1.
    for (int r = 0; r < kPictureRows; ++r, ++at) {
      if (at >= lines.size()) return Fail("25 lines of text expected");
      if (!DecodeUtf8(lines[at], cps)) return Fail("not UTF-8");
      if (cps.size() > size_t(kPictureCols)) return Fail("more than 80 characters");
      cps.resize(size_t(kPictureCols), U' ');
      for (int c = 0; c < kPictureCols; ++c) {
        int code = UnicodeToCp437(cps[size_t(c)]);
        if (code < 0)
          return Fail("character " + std::to_string(c + 1) + " is not in code page 437");
        // The character takes the even byte: row 1, column 0 lands at (80 + 0) * 2 = 160.
        pic[size_t(r * kPictureCols + c) * 2] = uint8_t(code);
      }
    }
    return true;
  }
  bool Colours() {
    for (int r = 0; r < kPictureRows; ++r, ++at) {
      if (at >= lines.size()) return Fail("25 lines of colours expected");
      const std::string& l = lines[at];
      // Unlike text lines, colour lines get no padding: each must be exactly 80 letters.
      if (l.size() != size_t(kPictureCols)) return Fail("a colour line has 80 letters");
      for (int c = 0; c < kPictureCols; ++c) {
        auto it = legend.find(l[size_t(c)]);
        if (it == legend.end())
          return Fail(std::string("letter ") + l[size_t(c)] + " is not in the legend");
        pic[size_t(r * kPictureCols + c) * 2 + 1] = it->second;
      }
    }
    return true;
  }
  bool Run() {
    while (at < lines.size() && (lines[at].empty() || lines[at][0] == '#')) ++at;
    // The sections come in this fixed order, and && stops at the first failure, so the error names
    // that line; lines after the colours are never read.
    return Expect("legend") && Legend() && Expect("text") && Text() && Expect("colours") &&
           Colours();
  }
};

}  // namespace

std::optional<Picture> ParsePicture(std::string_view source, std::string* error) {
  Parser p{SplitLines(source), 0, error, {}, {}};
  if (!p.Run()) return std::nullopt;
  return p.pic;
}

std::optional<Picture> ReadPictureSource(const std::string& path, std::string* error) {
  // Binary mode leaves any CR bytes for SplitLines to drop.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  auto pic = ParsePicture(ss.str(), &why);
  // The error reads "path: line N: why".
  if (!pic && error) *error = path + ": " + why;
  return pic;
}

}  // namespace ql3
