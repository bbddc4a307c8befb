// Deciding a file's encoding, and the conversions between UTF-8 and code
// page 437 at the file and name boundary.
#include "textcode.h"

#include <algorithm>
#include <cstdlib>

#include "cp437.h"

namespace ql3 {

namespace {

// What a byte that starts a sequence asks of the bytes after it: how many
// continuation bytes follow and the range of the first one (which rules
// out overlong forms, surrogates and code points past U+10FFFF). False for
// a byte that cannot start a character.
bool LeadByte(uint8_t b, int& need, uint8_t& lo, uint8_t& hi) {
  lo = 0x80;
  hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return false;
  }
  return true;
}

// The character at `i` (moved past it), or -1 for a byte that is no part
// of a valid sequence (moved past that byte alone).
long NextChar(std::string_view s, size_t& i) {
  const auto b = uint8_t(s[i++]);
  if (b < 0x80) return b;
  int need = 0;
  uint8_t lo = 0, hi = 0;
  if (!LeadByte(b, need, lo, hi) || i + size_t(need) > s.size()) return -1;
  long cp = b & (0x3F >> need);
  for (int k = 0; k < need; ++k) {
    const auto c = uint8_t(s[i + size_t(k)]);
    if (c < lo || c > hi) return -1;
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (c & 0x3F);
  }
  i += size_t(need);
  return cp;
}

bool NamesUtf8() {
  return LocaleIsUtf8();
}

}  // namespace

bool LocaleIsUtf8() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(var);
    if (v == nullptr || *v == '\0') continue;
    std::string s(v);
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
  }
  return false;
}

TextEncoding NewFileEncoding() {
  return LocaleIsUtf8() ? TextEncoding::kUtf8 : TextEncoding::kCp437;
}

void EncodingScan::Feed(std::string_view bytes) {
  if (head_.size() < kUtf8Bom.size())
    head_.append(bytes.substr(0, std::min(bytes.size(), kUtf8Bom.size() - head_.size())));
  if (!valid_) return;
  for (char ch : bytes) {
    const auto b = uint8_t(ch);
    if (need_ > 0) {
      if (b < lo_ || b > hi_) {
        valid_ = false;
        return;
      }
      --need_;
      lo_ = 0x80;
      hi_ = 0xBF;
    } else if (b >= 0x80) {
      nonAscii_ = true;
      if (!LeadByte(b, need_, lo_, hi_)) {
        valid_ = false;
        return;
      }
    }
  }
}

TextForm EncodingScan::Result() const {
  if (head_ == kUtf8Bom) return TextForm{TextEncoding::kUtf8, true};
  if (!valid_ || need_ > 0) return TextForm{};
  return TextForm{nonAscii_ ? TextEncoding::kUtf8 : NewFileEncoding(), false};
}

bool EncodingScan::Utf8ByContent() const {
  return head_ == kUtf8Bom || (valid_ && need_ == 0 && nonAscii_);
}

bool HoldsUtf8Text(std::string_view bytes) {
  EncodingScan scan;
  scan.Feed(bytes);
  return scan.Utf8ByContent();
}

TextForm DecideTextForm(std::string_view wholeFile) {
  EncodingScan scan;
  scan.Feed(wholeFile);
  return scan.Result();
}

std::string Utf8ToCp437(std::string_view utf8, bool* foreign) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const long cp = NextChar(utf8, i);
    const int code = cp < 0x80 ? int(cp) : UnicodeToCp437(char32_t(cp));
    if (code >= 0) {
      out += char(code);
    } else {
      out += kStandIn;
      if (foreign != nullptr) *foreign = true;
    }
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  for (char c : cp437) {
    const auto b = uint8_t(c);
    // A NUL shows as a blank, but is written as itself so it reads back.
    if (b == 0 || (b >= 0x20 && b < 0x7F))
      out += c;
    else
      AppendCp437Utf8(out, b);
  }
  return out;
}

std::string DecodeText(std::string_view bytes, const TextForm& form, bool* foreign) {
  return form.Utf8() ? Utf8ToCp437(bytes, foreign) : std::string(bytes);
}

std::string EncodeText(std::string_view cp437, const TextForm& form) {
  return form.Utf8() ? Cp437ToUtf8(cp437) : std::string(cp437);
}

size_t IncompleteUtf8Tail(std::string_view utf8) {
  const size_t n = utf8.size();
  for (size_t k = 1; k <= 3 && k <= n; ++k) {
    const auto b = uint8_t(utf8[n - k]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    int need = 0;
    uint8_t lo = 0, hi = 0;
    return b >= 0x80 && LeadByte(b, need, lo, hi) && size_t(need) >= k ? k : 0;
  }
  return 0;
}

size_t Utf8Length(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size(); ++n) NextChar(utf8, i);
  return n;
}

std::string NameOnDisk(std::string_view shownName) {
  if (!NamesUtf8()) return std::string(shownName);
  std::string out;
  for (char c : shownName) {
    if (uint8_t(c) < 0x80)
      out += c;
    else
      AppendCp437Utf8(out, uint8_t(c));
  }
  return out;
}

std::string LocaleText(std::string_view cp437) {
  return NameOnDisk(cp437);
}

std::string ShownName(std::string_view diskName) {
  return NamesUtf8() ? Utf8ToCp437(diskName) : std::string(diskName);
}

std::string RecordableName(std::string_view diskName) {
  std::string shown = ShownName(diskName);
  return NameOnDisk(shown) == diskName ? shown : std::string();
}

}  // namespace ql3
