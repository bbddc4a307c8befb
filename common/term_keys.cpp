#include "term_keys.h"

#include <iterator>
#include <optional>

#include "cp437.h"

namespace ql3 {

namespace {

constexpr uint8_t kEsc = 0x1B;

// PC scan codes of the letters A-Z (Alt+letter gives minus the scan code).
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The PC codes of a named key: plain, with Shift, with Ctrl, with Alt.
struct Named {
  int plain, shift, ctrl, alt;
};
enum NamedId {
  kUp, kDown, kRight, kLeft, kHome, kEnd, kIns, kDel, kPgUp, kPgDn,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12, kNamedCount
};
constexpr Named kNamed[kNamedCount] = {
    {-72, -72, -141, -152}, {-80, -80, -145, -160}, {-77, -77, -116, -157},
    {-75, -75, -115, -155}, {-71, -71, -119, -151}, {-79, -79, -117, -159},
    {-82, -82, -146, -162}, {-83, -83, -147, -163}, {-73, -73, -132, -153},
    {-81, -81, -118, -161}, {-59, -84, -94, -104},  {-60, -85, -95, -105},
    {-61, -86, -96, -106},  {-62, -87, -97, -107},  {-63, -88, -98, -108},
    {-64, -89, -99, -109},  {-65, -90, -100, -110}, {-66, -91, -101, -111},
    {-67, -92, -102, -112}, {-68, -93, -103, -113}, {-133, -135, -137, -139},
    {-134, -136, -138, -140}};

// CSI <mods> <letter> and SS3 <letter>.
struct ByLetter {
  char letter;
  NamedId id;
};
constexpr ByLetter kLetterKeys[] = {{'A', kUp},   {'B', kDown}, {'C', kRight}, {'D', kLeft},
                                    {'H', kHome}, {'F', kEnd},  {'P', kF1},    {'Q', kF2},
                                    {'R', kF3},   {'S', kF4}};

// CSI <n> ; <mods> ~
struct ByNumber {
  int n;
  NamedId id;
};
constexpr ByNumber kTildeKeys[] = {
    {1, kHome}, {2, kIns},  {3, kDel},  {4, kEnd},  {5, kPgUp}, {6, kPgDn}, {7, kHome},
    {8, kEnd},  {11, kF1},  {12, kF2},  {13, kF3},  {14, kF4},  {15, kF5},  {17, kF6},
    {18, kF7},  {19, kF8},  {20, kF9},  {21, kF10}, {23, kF11}, {24, kF12}};

// rxvt: SS3 a-d are Ctrl+arrows, CSI a-d Shift+arrows.
constexpr ByLetter kRxvtArrows[] = {{'a', kUp}, {'b', kDown}, {'c', kRight}, {'d', kLeft}};

// SS3 keypad keys in application keypad mode.
constexpr char kKeypad[] = "j*k+l,m-n.o/p0q1r2s3t4u5v6w7x8y9X=";

InputEvent Key(int code, ShiftState m = {}) {
  InputEvent ev;
  ev.kind = InputEvent::kKey;
  ev.key = code;
  ev.mods = m;
  return ev;
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).
ShiftState Mods(int param) {
  ShiftState m;
  int bits = param > 1 ? param - 1 : 0;
  m.shift = bits & 1;
  m.alt = (bits & 2) || (bits & 8);
  m.ctrl = bits & 4;
  return m;
}

InputEvent NamedKey(NamedId id, ShiftState m) {
  bool plain = !m.shift && !m.ctrl && !m.alt;
  // Keys a legacy terminal cannot send have these stand-ins.
  if (plain && id == kF11) return Key(11, ShiftState{true, true, false, false});
  if (plain && id == kF12) return Key(key::kScrollLock);
  const Named& k = kNamed[id];
  return Key(m.ctrl ? k.ctrl : m.alt ? k.alt : m.shift ? k.shift : k.plain, m);
}

// Characters typed with Shift on a PC keyboard.
bool Shifted(int c) {
  static constexpr std::string_view kSymbols = "~!@#$%^&*()_+{}|:\"<>?";
  static constexpr std::string_view kUpper = "\x80\x8E\x8F\x90\x92\x99\x9A\xA5";
  if (c >= 'A' && c <= 'Z') return true;
  if (c < 128) return kSymbols.find(char(c)) != std::string_view::npos;
  return kUpper.find(char(c)) != std::string_view::npos;
}

// Ctrl with a punctuation key, as the PC gives it.
std::optional<int> CtrlPunct(char32_t cp) {
  switch (cp) {
    case '@': return 32;  // NUL, as Ctrl+Space
    case '[': return 27;
    case '\\': return 28;
    case ']': return 29;
    case '^': return 30;
    case '_': case '/': case '-': return 31;
    default: return std::nullopt;
  }
}

// A character key with modifiers (kitty and modifyOtherKeys reports, and
// the ESC prefix that stands for Alt). Unless `caseKnown` (the keyboard
// protocol reports Shift and Caps Lock apart), a capital letter or a shifted
// symbol means Shift, as far as anyone can tell.
std::optional<InputEvent> CharKey(char32_t cp, ShiftState m, bool caseKnown = false) {
  bool upper = !caseKnown && m.shift;
  if (cp >= 'A' && cp <= 'Z') {
    if (!caseKnown && !m.shift) m.shift = m.shiftGuessed = true;
    upper = true;
    cp += 32;
  }
  if (cp >= 'a' && cp <= 'z') {
    int i = int(cp - 'a');
    if (m.alt) return Key(-kLetterScan[i], m);
    if (m.ctrl && cp == 'j') return Key(13, m);  // Ctrl+J stands for Ctrl+Enter
    if (m.ctrl) return Key(i + 1, m);
    return Key(upper ? 'A' + i : 'a' + i, m);
  }
  if (cp >= '0' && cp <= '9') {
    int d = int(cp - '0');
    if (m.alt) return Key(key::AltDigit(d), m);
    if (m.ctrl && d == 2) return Key(32, m);
    if (m.ctrl && d == 6) return Key(30, m);
    return Key('0' + d, m);
  }
  switch (cp) {
    case 13:
      if (m.alt && !m.ctrl) m = ShiftState{true, false, false, false};  // Alt+Enter: Shift+Enter
      return Key(13, m);
    case 9:
      if (m.ctrl) return Key(-148, m);
      return Key(m.shift ? key::kShiftTab : 9, m);
    case 27: return Key(27, m);
    case 8: case 127:
      return Key(m.alt ? -14 : m.ctrl ? 127 : 8, m);
    case 32:
      if (m.alt && !m.ctrl) m = ShiftState{true, false, false, false};  // Alt+Space: Shift+Space
      return Key(32, m);
    default: break;
  }
  if (m.alt && cp == '=') return Key(key::kAltEquals, m);
  if (m.alt && cp == '-') return Key(-130, m);
  if (m.ctrl) {
    if (auto c = CtrlPunct(cp)) return Key(*c, m);
  }
  // Glyphs of the control codes are not typed: they would act as Ctrl keys.
  int c = UnicodeToCp437(cp);
  if (c < 32 || c == 127) return std::nullopt;
  if (!caseKnown && !m.shift && Shifted(c)) m.shift = m.shiftGuessed = true;
  return Key(c, m);
}

// A control byte as typed, possibly after the ESC that stands for Alt.
InputEvent ControlKey(uint8_t b, bool alt) {
  ShiftState m;
  m.alt = alt;
  switch (b) {
    case 0: m.ctrl = true; return Key(32, m);  // Ctrl+Space
    case 9: return Key(9, m);
    case 13:
      if (alt) m = ShiftState{true, false, false, false};  // Alt+Enter: Shift+Enter
      return Key(13, m);
    case 10: m.ctrl = true; return Key(13, m);  // Ctrl+J stands for Ctrl+Enter
    case 0x7F: return Key(alt ? -14 : 8, m);     // Backspace
    default:
      m.ctrl = true;
      if (alt && b <= 26) return Key(-kLetterScan[b - 1], m);
      return Key(b, m);
  }
}

// Length of a UTF-8 sequence from its lead byte; 0 when it is no lead byte.
size_t Utf8Length(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// One typed key that is not an escape sequence: the bytes used (0 when a
// UTF-8 character is cut off and more may come). A character code page 437
// does not hold counts in `unmapped`.
size_t DecodePlain(std::string_view s, bool final, bool alt, std::vector<InputEvent>& out,
                   int& unmapped, bool metaBit = false) {
  uint8_t b = uint8_t(s[0]);
  if (b < 0x20 || b == 0x7F) {
    out.push_back(ControlKey(b, alt));
    return 1;
  }
  ShiftState m;
  m.alt = alt;
  if (b < 0x80) {
    if (auto ev = CharKey(b, m)) out.push_back(*ev);
    return 1;
  }
  size_t len = Utf8Length(b);
  if (len == 0 && metaBit) return DecodePlain(std::string(1, char(b & 0x7F)), true, true, out, unmapped);
  if (len == 0) return 1;  // a stray byte
  char32_t cp = b & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    if (i >= s.size()) return final ? i : 0;
    uint8_t c = uint8_t(s[i]);
    if ((c & 0xC0) != 0x80) return i;  // broken: drop what came so far
    cp = (cp << 6) | (c & 0x3F);
  }
  // Alt+key from a terminal that sets the eighth bit instead of sending ESC
  // (in a UTF-8 locale the byte comes UTF-8 encoded: Alt+2 as "\xC2\xB2").
  if (metaBit && cp >= 0x80 && cp <= 0xFF) {
    DecodePlain(std::string(1, char(cp & 0x7F)), true, true, out, unmapped);
    return len;
  }
  if (auto ev = CharKey(cp, m)) {
    out.push_back(*ev);
  } else if (UnicodeToCp437(cp) < 0) {
    ++unmapped;
  }
  return len;
}

// The paste's characters in code page 437: those it does not hold are left
// out (and counted); control characters stay for the field to judge.
std::string PasteToCp437(std::string_view utf8, int& unmapped) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    uint8_t b = uint8_t(utf8[i]);
    size_t len = b < 0x80 ? 1 : Utf8Length(b);
    if (len == 0 || i + len > utf8.size()) {
      ++i;  // a stray or cut-off byte
      continue;
    }
    char32_t cp = len == 1 ? b : char32_t(b & (0x7F >> len));
    bool broken = false;
    for (size_t k = 1; k < len; ++k) {
      uint8_t c = uint8_t(utf8[i + k]);
      broken = broken || (c & 0xC0) != 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    i += broken ? 1 : len;
    if (broken) continue;
    int code = cp < 0x20 || cp == 0x7F ? int(cp) : UnicodeToCp437(cp);
    if (code < 0) {
      ++unmapped;
    } else {
      out += char(code);
    }
  }
  return out;
}

// Parameters of a control sequence; sub-parameters after ':' are dropped.
struct Csi {
  char prefix = 0;
  char inter = 0;  // the last intermediate byte ('$' of a mode report)
  std::vector<int> params;
  // The keyboard protocol's event type, after the modifiers: 1 press,
  // 2 repeat, 3 release.
  int event = 1;
  std::string_view body;  // the parameter bytes, sub-parameters included
  char final = 0;
  bool overlong = false;  // longer than any key: dropped whole
  size_t keep = 0;        // cut off and over-long: the bytes that stand for it
  int Param(size_t i, int def) const {
    return i < params.size() && params[i] >= 0 ? params[i] : def;
  }
};

constexpr size_t kMaxCsi = 64;

// Parses ESC [ ... at the start of s: bytes used, 0 when cut off. A sequence
// with more than kMaxCsi bytes before its final byte is no key: it is used
// up to its end and dropped, however it arrives. `overlong` tells that the
// start of `s` stands for such a sequence already cut short (see Run).
size_t ParseCsi(std::string_view s, bool overlong, bool final, Csi& csi) {
  size_t i = 2;
  if (i < s.size() && (s[i] == '<' || s[i] == '>' || s[i] == '?' || s[i] == '=')) {
    csi.prefix = s[i++];
  }
  const size_t head = i;
  int cur = -1;
  int sub = 0;  // which sub-parameter the digits belong to
  int subValue = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      if (sub == 0 && cur < 100000) cur = (cur < 0 ? 0 : cur * 10) + (c - '0');
      if (sub == 1 && csi.params.size() == 1 && subValue < 10) subValue = subValue * 10 + (c - '0');
    } else if (c == ';') {
      if (csi.params.size() == 1 && sub >= 1 && subValue > 0) csi.event = subValue;
      csi.params.push_back(cur);
      cur = -1;
      sub = 0;
      subValue = 0;
    } else if (c == ':') {
      ++sub;
    } else if ((c == '$' && csi.prefix == 0) || (c >= 0x40 && c <= 0x7E)) {
      if (csi.params.size() == 1 && sub >= 1 && subValue > 0) csi.event = subValue;
      csi.params.push_back(cur);  // '$': rxvt's Shift form of CSI n ~
      csi.body = s.substr(head, i - head);
      csi.final = c;
      csi.overlong = overlong || i > kMaxCsi;
      return i + 1;
    } else if (c >= 0x20 && c <= 0x2F) {
      csi.inter = c;  // none of the keys use intermediate bytes; replies do
    } else {
      return i;  // a broken sequence: drop it, keep the byte
    }
  }
  csi.overlong = overlong || s.size() > kMaxCsi;
  if (!csi.overlong) return 0;
  if (final) return s.size();
  // Waits for its end without holding its middle: the start and one byte
  // of the middle parse on as the whole would.
  csi.keep = head + 1;
  return 0;
}

// The keyboard protocol (CSI ? u answered, flags pushed) sends every key as
// CSI code[:shifted[:base]] ; mods[:event] ; text u, with codes of its own
// past the character range for the keypad, the lock and modifier keys.
constexpr char32_t kKittyCapsLock = 57358, kKittyScrollLock = 57359, kKittyNumLock = 57360;
constexpr char32_t kKittyKeypadFirst = 57399;  // KP_0
constexpr char32_t kKittyShiftFirst = 57441, kKittyShiftLast = 57452;  // left, right modifiers

// The keypad from KP_0 on: a character, or a named key (num lock off).
struct KeypadKey {
  char32_t ch;
  int id;  // a NamedId, or -1
};
constexpr KeypadKey kKittyKeypad[] = {
    {'0', -1}, {'1', -1}, {'2', -1}, {'3', -1}, {'4', -1}, {'5', -1}, {'6', -1},
    {'7', -1}, {'8', -1}, {'9', -1}, {'.', -1}, {'/', -1}, {'*', -1}, {'-', -1},
    {'+', -1}, {13, -1},  {'=', -1}, {',', -1}, {0, kLeft},  {0, kRight}, {0, kUp},
    {0, kDown}, {0, kPgUp}, {0, kPgDn}, {0, kHome}, {0, kEnd}, {0, kIns}, {0, kDel},
    {0, -1}};  // KP_BEGIN: the PC's keypad 5 without num lock gives nothing

// The protocol's modifier bits: Shift 1, Alt 2, Ctrl 4, Super 8, Hyper 16,
// Meta 32, Caps Lock 64, Num Lock 128.
ShiftState KittyMods(int param) {
  int bits = param > 1 ? param - 1 : 0;
  ShiftState m;
  m.shift = bits & 1;
  m.alt = (bits & 2) || (bits & 32);
  m.ctrl = bits & 4;
  m.capsLock = bits & 64;
  return m;
}

// A modifier key pressed or let go: its own bit follows the event.
ShiftState ModifierKey(char32_t code, ShiftState m, bool down) {
  switch ((code - kKittyShiftFirst) % 6) {
    case 0: m.shift = down; break;
    case 1: m.ctrl = down; break;
    case 2: case 5: m.alt = down; break;
    default: break;
  }
  return m;
}

void KittyKey(std::string_view body, std::vector<InputEvent>& out) {
  int f[3][3] = {{0, 0, 0}, {1, 1, 0}, {0, 0, 0}};  // code, mods, text
  size_t field = 0, sub = 0;
  bool digits = false;
  for (char c : body) {
    if (c == ';') {
      ++field, sub = 0, digits = false;
    } else if (c == ':') {
      ++sub, digits = false;
    } else if (c >= '0' && c <= '9' && field < 3 && sub < 3) {
      int& v = f[field][sub];
      v = digits && v < 10'000'000 ? v * 10 + (c - '0') : c - '0';
      digits = true;
    }
  }
  char32_t code = char32_t(f[0][0]), shifted = char32_t(f[0][1]), text = char32_t(f[2][0]);
  int event = f[1][1];
  ShiftState m = KittyMods(f[1][0]);
  if (code >= kKittyShiftFirst && code <= kKittyShiftLast) {
    out.push_back(Key(0, ModifierKey(code, m, event != 3)));  // the state, no key
    return;
  }
  if (event == 3) return;  // a key let go
  if (code == kKittyScrollLock) {
    out.push_back(Key(key::kScrollLock));
    return;
  }
  if (code == kKittyCapsLock || code == kKittyNumLock) {
    out.push_back(Key(0, m));
    return;
  }
  if (code >= kKittyKeypadFirst && code < kKittyKeypadFirst + std::size(kKittyKeypad)) {
    const KeypadKey& k = kKittyKeypad[code - kKittyKeypadFirst];
    if (k.id >= 0) out.push_back(NamedKey(NamedId(k.id), m));
    if (k.ch == 0) return;
    if (auto ev = CharKey(k.ch, m, true)) out.push_back(*ev);
    return;
  }
  if (code >= 0xE000 && code <= 0xF8FF) return;  // other keys the PC has not
  if (code >= 0xF0000) return;
  char32_t cp = text != 0 && !m.ctrl && !m.alt ? text : m.shift && shifted != 0 ? shifted : code;
  if (auto ev = CharKey(cp, m, true)) out.push_back(*ev);
}

}  // namespace

size_t KeyDecoder::DecodeOne(std::string_view s, bool final, std::vector<InputEvent>& out) {
  if (pasting_) return TakePasted(s, final, out);
  if (uint8_t(s[0]) != kEsc) return DecodePlain(s, final, false, out, unmapped_, MetaSetsEighthBit());
  if (s.size() == 1) {
    if (!final) return 0;
    out.push_back(Key(key::kEsc));
    return 1;
  }
  char c = s[1];
  if (c == '[') {
    size_t n = DecodeCsi(s, final, out);
    if (n > 0 || !final) return n;
  } else if (c == 'O' && s.size() >= 3) {
    // Konsole sends F1-F4 with Shift, Ctrl or Alt as SS3 <modifier> P..S.
    size_t i = 2;
    int mods = 0;
    while (i < s.size() && i < 5 && s[i] >= '0' && s[i] <= '9') mods = mods * 10 + (s[i++] - '0');
    if (i == s.size()) return final ? s.size() : 0;  // cut off: wait, or drop it
    DecodeSs3(s[i], Mods(mods), out);
    return i + 1;
  } else if (c == 'O' && !final) {
    return 0;
  } else if (uint8_t(c) != kEsc) {
    size_t n = DecodePlain(s.substr(1), final, true, out, unmapped_);  // ESC prefix = Alt
    return n == 0 ? 0 : n + 1;
  }
  out.push_back(Key(key::kEsc));
  return 1;
}

void KeyDecoder::DecodeSs3(char k, ShiftState m, std::vector<InputEvent>& out) {
  for (const auto& e : kLetterKeys) {
    if (e.letter == k) out.push_back(NamedKey(e.id, m));
  }
  for (const auto& e : kRxvtArrows) {
    if (e.letter == k) out.push_back(NamedKey(e.id, ShiftState{false, true, false, false}));
  }
  if (k == 'M') out.push_back(Key(key::kEnter));
  for (size_t i = 0; kKeypad[i]; i += 2) {
    if (kKeypad[i] == k) out.push_back(Key(kKeypad[i + 1], {}));
  }
}

size_t KeyDecoder::DecodeCsi(std::string_view s, bool final, std::vector<InputEvent>& out) {
  if (s.size() >= 3 && s[2] == 'M') {
    if (s.size() < 6) return 0;
    return DecodeX10Mouse(s, out);
  }
  if (s.size() >= 3 && s[2] == '[') {  // the Linux console's F1-F5: CSI [ A-E
    if (s.size() < 4) return 0;
    if (s[3] >= 'A' && s[3] <= 'E') out.push_back(NamedKey(NamedId(kF1 + (s[3] - 'A')), {}));
    return 4;
  }
  Csi csi;
  size_t used = ParseCsi(s, overlong_, final, csi);
  keep_ = csi.keep;
  if (used == 0 || csi.final == 0 || csi.overlong) return used;
  if (csi.prefix == '<' && (csi.final == 'M' || csi.final == 'm') && csi.params.size() >= 3) {
    Mouse(csi.Param(0, 0), csi.Param(1, 1), csi.Param(2, 1), csi.final == 'm', out);
    return used;
  }
  if (csi.prefix != 0) {
    TakeReply(csi.prefix, csi.inter, csi.Param(0, 0), csi.Param(1, 0), csi.final);
    return used;
  }
  if (csi.final == 'u') {
    KittyKey(csi.body, out);
    return used;
  }
  if (csi.event == 3) return used;  // a key let go (keyboard protocol)
  if (csi.final == '~' && csi.Param(0, 0) == 27) {  // modifyOtherKeys: CSI 27 ; mods ; code ~
    if (auto ev = CharKey(char32_t(csi.Param(2, 0)), Mods(csi.Param(1, 1)))) out.push_back(*ev);
    return used;
  }
  ShiftState m = Mods(csi.Param(1, 1));
  // rxvt marks Ctrl, Shift and both by the final byte instead.
  if (csi.final == '^') m.ctrl = true;
  if (csi.final == '$') m.shift = true;
  if (csi.final == '@') m.ctrl = m.shift = true;
  bool tilde = csi.final == '~' || csi.final == '^' || csi.final == '$' || csi.final == '@';
  if (csi.final == '~' && csi.Param(0, 0) == 200) {
    pasting_ = true;  // bracketed paste: everything up to CSI 201 ~ is text
    pasted_.clear();
  } else if (tilde) {
    for (const auto& e : kTildeKeys) {
      if (e.n == csi.Param(0, 0)) out.push_back(NamedKey(e.id, m));
    }
  } else if (csi.params.size() == 1 && csi.params[0] < 0 && csi.final >= 'a' &&
             csi.final <= 'd') {
    ShiftState shift{true, false, false, false};
    for (const auto& e : kRxvtArrows) {
      if (e.letter == csi.final) out.push_back(NamedKey(e.id, shift));
    }
  } else if (csi.final == 'Z') {
    out.push_back(Key(key::kShiftTab, ShiftState{true, false, false, false}));
  } else {
    for (const auto& e : kLetterKeys) {
      if (e.letter == csi.final) out.push_back(NamedKey(e.id, m));
    }
  }
  return used;
}

bool KeyDecoder::TakeReply(char prefix, char inter, int p0, int p1, char final) {
  if (prefix == '?' && final == 'u') {  // the keyboard protocol's flags: it is there
    protocolAnswer_ = true;
    return true;
  }
  if (prefix == '?' && inter == '$' && final == 'y') {  // DECRPM: mode p0 is p1
    int state = p1 == 1 || p1 == 3 ? 1 : p1 == 2 || p1 == 4 ? 2 : 0;
    if (p0 == 1034) eightBitInput_ = state;
    if (p0 == 1036) metaSendsEscape_ = state;
    return true;
  }
  return false;
}

size_t KeyDecoder::DecodeX10Mouse(std::string_view s, std::vector<InputEvent>& out) {
  int b = uint8_t(s[3]) - 32;
  int x = uint8_t(s[4]) - 32;
  int y = uint8_t(s[5]) - 32;
  if (b >= 0) Mouse(b, x, y, false, out);
  return 6;
}

void KeyDecoder::Mouse(int b, int x, int y, bool release, std::vector<InputEvent>& out) {
  if ((b & (64 | 128)) == 64 && (b & 3) < 2 && !release) {
    InputEvent ev;
    ev.kind = InputEvent::kWheel;
    ev.key = (b & 1) ? key::kWheelDown : key::kWheelUp;
    ev.row = y < 1 ? 1 : y;
    ev.col = x < 1 ? 1 : x;
    out.push_back(ev);
    return;
  }
  if (b & (64 | 128)) return;  // sideways wheel and extra buttons: the PC mouse has none
  static constexpr int kMask[4] = {kButtonLeft, kButtonMiddle, kButtonRight, 0};
  int mask = kMask[b & 3];
  if (b & 32) {
    buttons_ = mask == 0 ? 0 : (buttons_ | mask);  // motion reports one held button
  } else if (mask == 0) {
    buttons_ = 0;  // a release that does not say which button
  } else if (release) {
    buttons_ &= ~mask;
  } else {
    buttons_ |= mask;
  }
  InputEvent ev;
  ev.kind = InputEvent::kMouse;
  ev.mods.shift = b & 4;
  ev.mods.alt = b & 8;
  ev.mods.ctrl = b & 16;
  ev.buttons = buttons_;
  ev.row = y < 1 ? 1 : y;
  ev.col = x < 1 ? 1 : x;
  out.push_back(ev);
}

namespace {
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr size_t kMaxPaste = 1 << 16;  // more is dropped: no field holds it
}  // namespace

size_t KeyDecoder::TakePasted(std::string_view s, bool final, std::vector<InputEvent>& out) {
  size_t end = s.find(kPasteEnd);
  size_t take = end != std::string_view::npos ? end : s.size();
  // Keep a possible start of the closing sequence for the next bytes.
  if (end == std::string_view::npos && !final) {
    for (size_t k = std::min(s.size(), kPasteEnd.size() - 1); k > 0; --k) {
      if (kPasteEnd.substr(0, k) == s.substr(s.size() - k)) {
        take = s.size() - k;
        break;
      }
    }
  }
  if (pasted_.size() < kMaxPaste) pasted_.append(s.substr(0, std::min(take, kMaxPaste - pasted_.size())));
  if (end == std::string_view::npos) return take == 0 && !final ? 0 : take;
  EndPaste(out);
  return end + kPasteEnd.size();
}

void KeyDecoder::EndPaste(std::vector<InputEvent>& out) {
  pasting_ = false;
  InputEvent ev;
  ev.kind = InputEvent::kPaste;
  ev.text = PasteToCp437(pasted_, unmapped_);
  pasted_.clear();
  out.push_back(ev);
}

void KeyDecoder::Run(bool final, std::vector<InputEvent>& out) {
  size_t pos = 0;
  std::string_view all(pending_);
  while (pos < all.size()) {
    keep_ = 0;
    size_t used = DecodeOne(all.substr(pos), final, out);
    overlong_ = false;  // only what waits at the start can be the long sequence
    if (used == 0) {
      if (keep_ > 0) {
        pending_ = std::string(all.substr(pos, keep_));
        overlong_ = true;
        return;
      }
      break;
    }
    pos += used;
  }
  pending_.erase(0, pos);
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& out) {
  pending_.append(bytes);
  Run(false, out);
}

void KeyDecoder::Flush(std::vector<InputEvent>& out) {
  Run(true, out);
  pending_.clear();
  overlong_ = false;
}

}  // namespace ql3
