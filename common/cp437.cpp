/*
 * Converts between code page 437 bytes and Unicode, and writes UTF-8. Two tables are built once,
 * on first use, from the arrays above. The forward table holds the UTF-8 bytes of every code's
 * glyph, made by Cp437ToUnicode and AppendUtf8, so AppendCp437Utf8 and Cp437Utf8Length only index
 * it. The reverse table holds (code point, code) pairs for all 256 codes plus the aliases, sorted
 * by code point, and UnicodeToCp437 binary-searches it.
 */
#include "cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ql3 {

namespace {

// Glyphs of the control codes 0-31 (0 is a blank on the PC screen).
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Codes 128-255.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Characters people type that look like a CP437 glyph of another code point.
constexpr std::pair<char32_t, uint8_t> kAliases[] = {
    {0x03B2, 0xE1},  // Greek beta -> sharp s
    {0x03BC, 0xE6},  // Greek mu -> micro sign
    {0x2211, 0xE4},  // n-ary sum -> capital sigma
    {0x2126, 0xEA},  // ohm sign -> capital omega
    {0x2205, 0xED},  // empty set -> phi
    {0x2208, 0xEE},  // element of -> epsilon
    {0x03D5, 0xED},  // phi symbol
    {0x00F0, 0xEB},  // eth -> delta
};

// The bytes are not NUL-terminated; len says how many of the four are used.
struct Utf8Glyph {
  char bytes[4];
  uint8_t len;
};

// Each of the 256 entries is filled exactly once, so later calls cost one array index and no
// encoding.
const std::array<Utf8Glyph, 256>& Utf8Table() {
  static const std::array<Utf8Glyph, 256> table = [] {
    std::array<Utf8Glyph, 256> t{};
    for (int i = 0; i < 256; ++i) {
      std::string s;
      AppendUtf8(s, Cp437ToUnicode(uint8_t(i)));
      std::copy(s.begin(), s.end(), t[size_t(i)].bytes);
      t[size_t(i)].len = uint8_t(s.size());
    }
    return t;
  }();
  return table;
}

using ReversePair = std::pair<char32_t, uint8_t>;
// One pair per code plus one per alias. 0xED gets two aliases, so several code points can lead to
// the same code.
constexpr size_t kReverseSize = 256 + std::size(kAliases);

// Sorted by code point because UnicodeToCp437 finds entries with lower_bound. Code 0 enters with
// the blank's code point, so 0x20 occurs twice in the table.
const std::array<ReversePair, kReverseSize>& ReverseTable() {
  static const std::array<ReversePair, kReverseSize> table = [] {
    std::array<ReversePair, kReverseSize> t{};
    size_t n = 0;
    for (int i = 0; i < 256; ++i) {
      // 0 shows as a blank, but a typed blank is 32.
      t[n++] = {i == 0 ? char32_t(0x20) : Cp437ToUnicode(uint8_t(i)), uint8_t(i)};
    }
    // Aliases are appended after the 256 codes and mixed in by the sort; no alias repeats a code
    // point of the codes.
    for (const auto& a : kAliases) t[n++] = a;
    // Stable, so that the blank keeps code 32 ahead of code 0.
    std::stable_sort(t.begin(), t.end(),
                     [](const ReversePair& a, const ReversePair& b) { return a.first < b.first; });
    return t;
  }();
  return table;
}

}  // namespace

// Codes 0-31 index kLow, 127 is the house, 32-126 are their own code points, and 128-255 index
// kHigh from 0. For example, 130 reads kHigh[2], which is é.
char32_t Cp437ToUnicode(uint8_t code) {
  if (code < 32) return kLow[code];
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHigh[code - 128];
}

// Standard UTF-8 by range. For example, é (0xE9) is below 0x800, so it gives 0xC0|3 = 0xC3, then
// 0x80|0x29 = 0xA9. The test's 0x1F600 takes the four-byte branch.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// A uint8_t code can only index the 256 entries, so no range check is needed.
void AppendCp437Utf8(std::string& out, uint8_t code) {
  const Utf8Glyph& g = Utf8Table()[code];
  out.append(g.bytes, g.len);
}

int Cp437Utf8Length(uint8_t code) { return Utf8Table()[code].len; }

// Printable ASCII returns at once without the table. This includes the space, which therefore
// gives 32. Other code points are looked up. For example, β (0x03B2) hits its alias and gives 225.
// A miss, or a nearest entry with another code point, gives -1.
int UnicodeToCp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return int(cp);
  const auto& t = ReverseTable();
  auto it = std::lower_bound(t.begin(), t.end(), cp,
                             [](const ReversePair& p, char32_t v) { return p.first < v; });
  if (it == t.end() || it->first != cp) return -1;
  return it->second;
}

}  // namespace ql3
