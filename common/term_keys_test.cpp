#include "term_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql3 {
namespace {

std::string ModText(const ShiftState& m) {
  std::string s;
  if (m.shift) s += 'S';
  if (m.ctrl) s += 'C';
  if (m.alt) s += 'A';
  return s;
}

// Decodes bytes that arrived in one read, then lets the ESC timeout pass.
std::vector<InputEvent> Decode(const std::string& bytes) {
  KeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed(bytes, out);
  d.Flush(out);
  return out;
}

struct KeyCase {
  const char* bytes;
  int key;
  const char* mods;  // S shift, C ctrl, A alt
};

// What tmux and xterm send, and the PC key each one is.
const KeyCase kKeys[] = {
    // Cursor and editing keys, both spellings of Home/End.
    {"\x1b[A", -72, ""}, {"\x1b[B", -80, ""}, {"\x1b[C", -77, ""}, {"\x1b[D", -75, ""},
    {"\x1bOA", -72, ""}, {"\x1b[1~", -71, ""}, {"\x1b[4~", -79, ""}, {"\x1b[H", -71, ""},
    {"\x1b[F", -79, ""}, {"\x1bOH", -71, ""}, {"\x1bOF", -79, ""}, {"\x1b[7~", -71, ""},
    {"\x1b[2~", -82, ""}, {"\x1b[3~", -83, ""}, {"\x1b[5~", -73, ""}, {"\x1b[6~", -81, ""},
    // Function keys; plain F11 and F12 stand for Shift+Ctrl+K and Scroll Lock.
    {"\x1bOP", -59, ""}, {"\x1bOS", -62, ""}, {"\x1b[15~", -63, ""}, {"\x1b[21~", -68, ""},
    {"\x1b[23~", 11, "SC"}, {"\x1b[24~", key::kScrollLock, ""},
    {"\x1b[1;2P", -84, "S"}, {"\x1b[1;5P", -94, "C"}, {"\x1b[1;3P", -104, "A"},
    {"\x1b[21;2~", -93, "S"}, {"\x1b[21;5~", -103, "C"}, {"\x1b[21;3~", -113, "A"},
    {"\x1b[24;2~", -136, "S"}, {"\x1b[24;5~", -138, "C"},
    // rxvt and the Linux console.
    {"\x1bOd", -115, "C"}, {"\x1bOa", -141, "C"}, {"\x1b[c", -77, "S"}, {"\x1b[7^", -119, "C"},
    {"\x1b[6^", -118, "C"}, {"\x1b[3$", -83, "S"}, {"\x1b[11~", -59, ""}, {"\x1b[[A", -59, ""},
    {"\x1b[[E", -63, ""}, {"\x1b[2@", -146, "SC"},
    // Konsole: F1-F4 with modifiers as SS3 <modifier> P..S.
    {"\x1bO2P", -84, "S"}, {"\x1bO5S", -97, "C"}, {"\x1bO3Q", -105, "A"},
    // Ctrl with cursor keys; Shift keeps the plain code.
    {"\x1b[1;5D", -115, "C"}, {"\x1b[1;5C", -116, "C"}, {"\x1b[1;5A", -141, "C"},
    {"\x1b[1;5B", -145, "C"}, {"\x1b[1;5H", -119, "C"}, {"\x1b[1;5F", -117, "C"},
    {"\x1b[5;5~", -132, "C"}, {"\x1b[6;5~", -118, "C"}, {"\x1b[1;2A", -72, "S"},
    {"\x1b[1;2D", -75, "S"}, {"\x1b[1;2H", -71, "S"}, {"\x1b[3;2~", -83, "S"},
    {"\x1b[1;6A", -141, "SC"}, {"\x1b[1;3A", -152, "A"},
    // Alt: ESC prefix.
    {"\x1b" "a", -30, "A"}, {"\x1bq", -16, "A"}, {"\x1bm", -50, "A"}, {"\x1bx", -45, "A"},
    {"\x1bz", -44, "A"}, {"\x1b" "A", -30, "SA"}, {"\x1b" "1", -120, "A"},
    {"\x1b" "9", -128, "A"}, {"\x1b" "0", -129, "A"}, {"\x1b=", -131, "A"},
    {"\x1b-", -130, "A"}, {"\x1b\x7f", -14, "A"}, {"\x1b\x01", -30, "CA"},
    {"\x1b\xc3\xa9", 130, "A"}, {"\x1b\r", 13, "S"}, {"\x1b ", 32, "S"},
    // Tab, Enter, Backspace, Esc, Ctrl keys.
    {"\t", 9, ""}, {"\x1b[Z", -15, "S"}, {"\r", 13, ""}, {"\n", 13, "C"},
    {"\x7f", 8, ""}, {"\x08", 8, "C"}, {"\x1b", 27, ""}, {"\x00", 32, "C"},
    {"\x01", 1, "C"}, {"\x03", 3, "C"}, {"\x0b", 11, "C"}, {"\x1a", 26, "C"},
    {"\x1c", 28, "C"}, {"\x1f", 31, "C"},
    // Text: upper case and shifted symbols carry Shift; UTF-8 becomes CP437.
    {"a", 'a', ""}, {"Z", 'Z', "S"}, {"!", '!', "S"}, {"?", '?', "S"}, {"1", '1', ""},
    {" ", 32, ""}, {"\xc3\xa9", 130, ""}, {"\xc3\x89", 144, "S"}, {"\xe2\x96\x91", 176, ""},
    {"\xc2\xa0", 255, ""},
    // Extended keys: kitty CSI u and xterm modifyOtherKeys.
    {"\x1b[13;5u", 13, "C"}, {"\x1b[13;2u", 13, "S"}, {"\x1b[75;6u", 11, "SC"},
    {"\x1b[107;6u", 11, "SC"}, {"\x1b[107;5u", 11, "C"}, {"\x1b[27;5;13~", 13, "C"},
    {"\x1b[27;6;75~", 11, "SC"}, {"\x1b[32;2u", 32, "S"}, {"\x1b[50;5u", 32, "C"},
    {"\x1b[47;5u", 31, "C"}, {"\x1b[9;5u", -148, "C"}, {"\x1b[127;5u", 127, "C"},
    {"\x1b[27u", 27, ""}, {"\x1b[97;3u", -30, "A"}, {"\x1b[97:65;6u", 1, "SC"},
    {"\x1b[106;5u", 13, "C"}, {"\x1b[109;5u", 13, "C"},  // Ctrl+J and Ctrl+M: Ctrl+Enter
};

TEST(KeyDecoder, KeysOfTheTable) {
  for (const auto& c : kKeys) {
    std::string bytes(c.bytes);
    if (bytes.empty()) bytes.assign(1, '\0');  // the NUL of Ctrl+Space
    auto ev = Decode(bytes);
    std::string what = "bytes ";
    for (unsigned char b : bytes) what += std::to_string(b) + " ";
    ASSERT_EQ(ev.size(), 1u) << what;
    EXPECT_EQ(ev[0].kind, InputEvent::kKey) << what;
    EXPECT_EQ(ev[0].key, c.key) << what;
    EXPECT_EQ(ModText(ev[0].mods), c.mods) << what;
  }
}

TEST(KeyDecoder, SeveralKeysInOneRead) {
  auto ev = Decode("\x1b[A\x1b[Ax\x1b" "a\r");
  std::vector<int> keys;
  for (const auto& e : ev) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<int>{-72, -72, 'x', -30, 13}));
}

TEST(KeyDecoder, SequencesSplitAcrossReadsWaitForTheRest) {
  KeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.Pending());
  d.Feed("[1;", out);
  EXPECT_TRUE(out.empty());
  d.Feed("5D\xe2\x96", out);  // Ctrl+Left, then half a character
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, -115);
  EXPECT_TRUE(d.Pending());
  d.Feed("\x91", out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].key, 176);
  EXPECT_FALSE(d.Pending());
}

TEST(KeyDecoder, TimeoutTurnsWhatWaitsIntoKeys) {
  struct Case {
    const char* bytes;
    std::vector<int> keys;
  } cases[] = {
      {"\x1b", {27}},
      {"\x1b\x1b", {27, 27}},       // Esc pressed twice
      {"\x1b[", {27, '['}},         // Esc, then [
      {"\x1bO", {-24}},             // ESC O is Alt+O once nothing follows
      {"\xe2\x96", {}},             // a cut-off character is dropped
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.Feed(c.bytes, out);
    EXPECT_TRUE(d.Pending()) << c.bytes;
    d.Flush(out);
    std::vector<int> keys;
    for (const auto& e : out) keys.push_back(e.key);
    EXPECT_EQ(keys, c.keys) << c.bytes;
    EXPECT_FALSE(d.Pending());
  }
}

TEST(KeyDecoder, IgnoresRepliesAndUnknownSequences) {
  EXPECT_TRUE(Decode("\x1b[?1;2c\x1b[>84;0;0c\x1b[99~\x1b[I\x1b[8;25;80t").empty());
  auto ev = Decode("\x1b[1;5\x01x");  // a broken sequence does not eat the next keys
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].key, 1);
  EXPECT_EQ(ev[1].key, 'x');
}

// The keys (or mouse cells) of a decoded stream, for comparisons.
std::vector<int> Keys(const std::vector<InputEvent>& ev) {
  std::vector<int> keys;
  for (const auto& e : ev) keys.push_back(e.kind == InputEvent::kKey ? e.key : 1000 + e.col);
  return keys;
}

TEST(KeyDecoder, OverLongSequencesAreDroppedWholeHoweverTheyArrive) {
  const std::string hundred(100, '4');
  struct Case {
    std::string bytes;
    std::vector<int> keys;
  } cases[] = {
      {"\x1b[" + hundred + "Ax", {'x'}},
      {"\x1b[<" + hundred + ";5;7Mx\x1b[A", {'x', -72}},
      {"\x1b[" + hundred + "$y", {'y'}},                   // rxvt's final byte
      {"\x1b[" + hundred + "\x01" "b", {1, 'b'}},          // broken: the byte is kept
      {"\x1b[" + std::string(59, '0') + "1;5A", {-141}},  // 64 bytes before the final: a key
      {"\x1b[" + std::string(60, '0') + "1;5Ax", {'x'}},  // 65: too long
      {"\x1b[" + hundred, {}},                             // cut off at the timeout
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Keys(Decode(c.bytes)), c.keys) << c.bytes;
    for (size_t piece = 1; piece <= 20; ++piece) {
      KeyDecoder d;
      std::vector<InputEvent> out;
      for (size_t i = 0; i < c.bytes.size(); i += piece) d.Feed(c.bytes.substr(i, piece), out);
      d.Flush(out);
      EXPECT_EQ(Keys(out), c.keys) << c.bytes << " in pieces of " << piece;
    }
  }
}

struct MouseCase {
  const char* bytes;
  int buttons, row, col;
  const char* mods;
};

TEST(KeyDecoder, MouseReportsCarryTheButtonsHeldAfterThem) {
  // One run through a decoder: the held buttons follow presses and releases.
  const MouseCase steps[] = {
      {"\x1b[<0;10;5M", kButtonLeft, 5, 10, ""},
      {"\x1b[<32;11;5M", kButtonLeft, 5, 11, ""},  // drag
      {"\x1b[<2;11;6M", kButtonLeft | kButtonRight, 6, 11, ""},
      {"\x1b[<0;11;6m", kButtonRight, 6, 11, ""},
      {"\x1b[<2;11;6m", 0, 6, 11, ""},
      {"\x1b[<35;80;25M", 0, 25, 80, ""},  // motion, nothing held
      {"\x1b[<1;3;4M", kButtonMiddle, 4, 3, ""},
      {"\x1b[<1;3;4m", 0, 4, 3, ""},
      {"\x1b[<4;1;1M", kButtonLeft, 1, 1, "S"},
      {"\x1b[<24;1;1m", 0, 1, 1, "CA"},
      {"\x1b[M !%", kButtonLeft, 5, 1, ""},  // X10: left press at 1,5
      {"\x1b[M#!%", 0, 5, 1, ""},            // X10 release
      {"\x1b[M\"\xff\x21", kButtonRight, 1, 223, ""},
  };
  KeyDecoder d;
  for (const auto& s : steps) {
    std::vector<InputEvent> out;
    d.Feed(s.bytes, out);
    ASSERT_EQ(out.size(), 1u) << s.bytes;
    EXPECT_EQ(out[0].kind, InputEvent::kMouse);
    EXPECT_EQ(out[0].buttons, s.buttons) << s.bytes;
    EXPECT_EQ(out[0].row, s.row) << s.bytes;
    EXPECT_EQ(out[0].col, s.col) << s.bytes;
    EXPECT_EQ(ModText(out[0].mods), s.mods) << s.bytes;
    EXPECT_EQ(d.Buttons(), s.buttons);
  }
}

// The wheel is not a button: it comes as wheel events (sideways wheels not
// at all) and leaves the buttons alone; a report may come in pieces.
TEST(KeyDecoder, WheelIsNotAButtonAndMouseMayBeSplit) {
  KeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed("\x1b[<64;10;5M\x1b[<65;10;5M\x1b[<66;10;5M\x1b[<0;1", out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, InputEvent::kWheel);
  EXPECT_EQ(out[0].key, key::kWheelUp);
  EXPECT_EQ(out[1].key, key::kWheelDown);
  EXPECT_EQ(out[1].row, 5);
  EXPECT_EQ(d.Buttons(), 0);
  d.Feed("2;3M", out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].kind, InputEvent::kMouse);
  EXPECT_EQ(out[2].col, 12);
  EXPECT_EQ(out[2].row, 3);
}

}  // namespace
}  // namespace ql3

namespace ql3 {
namespace {

TEST(KeyDecoder, AnyBytesInAnyPiecesDecodeWithoutGettingStuck) {
  // Random bytes rich in ESC, [, O, <, digits and ; in random pieces: the
  // decoder never holds more than one unfinished sequence and a timeout
  // always empties it.
  const std::string alphabet = "\x1b\x1b\x1b[[O<M;;0123456789~umAZ\x7f\r\n\xc3\xa9\xe2\x96 a";
  uint32_t seed = 99;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 2000; ++round) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    int pieces = int(next(4)) + 1;
    for (int p = 0; p < pieces; ++p) {
      std::string bytes;
      for (uint32_t i = next(12); i > 0; --i) bytes += alphabet[next(uint32_t(alphabet.size()))];
      d.Feed(bytes, out);
    }
    d.Flush(out);
    EXPECT_FALSE(d.Pending());
    for (const auto& ev : out) {
      if (ev.kind == InputEvent::kMouse) {
        EXPECT_GE(ev.row, 1);
        EXPECT_GE(ev.col, 1);
      }
    }
  }
}

// A bracketed paste is one event of code page 437 text, however the bytes
// are split; what code page 437 does not hold is left out and counted for
// the bell, and keys after the paste are keys again.
TEST(KeyDecoder, BracketedPaste) {
  const std::string bytes = "\x1b[200~caf\xc3\xa9 \xe2\x82\xac" "5\r\nd\x1b[A\x1b[201~q";
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.Feed(bytes.substr(0, cut), out);
    d.Feed(bytes.substr(cut), out);
    ASSERT_EQ(out.size(), 2u) << cut;
    EXPECT_EQ(out[0].kind, InputEvent::kPaste);
    EXPECT_EQ(out[0].text, "caf\x82 5\r\nd\x1b[A") << cut;
    EXPECT_EQ(out[1].key, 'q');
    EXPECT_EQ(d.TakeUnmapped(), 1) << cut;  // the euro sign
  }
}

TEST(KeyDecoder, TypedCharactersCodePage437LacksAreCountedOnce) {
  KeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed("\xc3\xa9\xe2\x82\xac\xe4\xb8\x80x", out);  // e acute, euro, a CJK character
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].key, 0x82);
  EXPECT_EQ(out[1].key, 'x');
  EXPECT_EQ(d.TakeUnmapped(), 2);
  EXPECT_EQ(d.TakeUnmapped(), 0);
}

// A default xterm sends Alt+2 as "²" and Alt+C as "ã" (the key with its
// eighth bit set, UTF-8 encoded). Those are Alt keys only while the
// terminal's own replies say it does so; otherwise they are the characters.
TEST(KeyDecoder, EighthBitMetaIsAltOnlyWhileTheTerminalSaysSo) {
  const std::string typed = "\xc2\xb2\xc3\xa3\xb2";  // and a bare byte of a Latin-1 locale
  struct Case {
    const char* replies;  // as xterm 379 answered CSI ? 1036 $ p and CSI ? 1034 $ p
    std::vector<int> keys;
  } cases[] = {
      {"", {253}},  // nothing known: characters ("ã" is not in code page 437)
      {"\x1b[?1036;1$y\x1b[?1034;1$y", {253}},  // ESC prefix switched on
      {"\x1b[?1036;2$y\x1b[?1034;1$y", {-121, -46, -121}},  // could not switch: Alt
      {"\x1b[?1036;0$y\x1b[?1034;0$y", {253}},  // rxvt-unicode: no such modes
      {"\x1b[?1036;2$y\x1b[?1034;2$y", {253}},  // eight-bit input off
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.Feed(c.replies, out);
    EXPECT_TRUE(out.empty()) << c.replies;
    d.Feed(typed, out);
    d.Flush(out);
    std::vector<int> keys;
    for (const auto& e : out) keys.push_back(e.key);
    EXPECT_EQ(keys, c.keys) << c.replies;
    for (const auto& e : out) EXPECT_EQ(e.mods.alt, e.key < 0) << c.replies;
  }
}

// kitty 0.26 with the keyboard protocol's flags 31 pushed, as recorded under
// Xvfb from real (XTEST) key presses: each key's press and release, the
// modifier keys themselves, and Caps Lock reported apart from Shift.
TEST(KeyDecoder, KeyboardProtocolStreamsRecordedFromKitty) {
  struct Case {
    const char* what;
    const char* bytes;
    std::vector<int> keys;  // key 0: only the modifier state changed
    const char* mods;       // of the last event: S shift, C ctrl, A alt, L caps lock
  } cases[] = {
      {"c", "\x1b[99;;99u\x1b[99;1:3u", {'c'}, ""},
      {"Shift+C", "\x1b[57441u\x1b[99:67;2;67u\x1b[57441;2:3u\x1b[99;1:3u", {0, 'C', 0}, ""},
      {"Shift held", "\x1b[57441u", {0}, "S"},
      {"Caps Lock, C", "\x1b[57358u\x1b[57358;65:3u\x1b[99;65;67u\x1b[99;65:3u", {0, 'C'}, "L"},
      {"Ctrl+Enter", "\x1b[57442u\x1b[13;5u\x1b[57442;5:3u\x1b[13;1:3u", {0, 13, 0}, ""},
      {"Shift+Space", "\x1b[57441u\x1b[32;2;32u\x1b[57441;2:3u\x1b[32;1:3u", {0, 32, 0}, ""},
      {"keypad 5, num lock on", "\x1b[57360u\x1b[57404;129;53u\x1b[57360;129:3u\x1b[57404;129:3u",
       {0, '5'}, ""},
      {"keypad Enter, +", "\x1b[57414;129u\x1b[57414;129:3u\x1b[57413;129;43u", {13, '+'}, ""},
      {"keypad End, num lock off", "\x1b[57424u", {-79}, ""},
      {"Esc at once", "\x1b[27;129u\x1b[27;129:3u", {27}, ""},
      {"Alt+2", "\x1b[57443;129u\x1b[50;131u\x1b[57443;131:3u\x1b[50;129:3u", {0, -121, 0}, ""},
      {"Alt+C", "\x1b[99;131u", {-46}, "A"},
      {"F1, Shift+Up", "\x1b[1;129P\x1b[1;129:3P\x1b[1;130A\x1b[1;129:3A", {-59, -72}, "S"},
      {"Scroll Lock", "\x1b[57359;129u\x1b[57359;129:3u", {key::kScrollLock}, ""},
      {"Ctrl+J", "\x1b[106;133u\x1b[106;129:3u", {13}, "C"},
      {"Enter, Tab, Backspace", "\x1b[13;129u\x1b[9;129u\x1b[127;129u", {13, 9, 8}, ""},
      {"o umlaut", "\x1b[246;129u", {148}, ""},
  };
  for (const auto& c : cases) {
    auto ev = Decode(c.bytes);
    std::vector<int> keys;
    for (const auto& e : ev) keys.push_back(e.key);
    EXPECT_EQ(keys, c.keys) << c.what;
    if (ev.empty()) continue;
    const ShiftState& m = ev.back().mods;
    EXPECT_EQ(ModText(m) + (m.capsLock ? "L" : ""), c.mods) << c.what;
    EXPECT_FALSE(m.shiftGuessed) << c.what;
  }
}

// A legacy terminal sends the same "C" for Shift+C and Caps Lock+C: Shift is
// read from the character, and said to be a guess.
TEST(KeyDecoder, ShiftReadFromTheCharacterIsMarkedAsAGuess) {
  struct Case {
    const char* bytes;
    bool shift, guessed;
  } cases[] = {{"C", true, true},          {"!", true, true},           {"c", false, false},
               {"\x1b[1;2A", true, false}, {"\x1b[67;2u", true, false}, {"\x1b[99;65;67u", false, false},
               {"\x1b" "C", true, true}};
  for (const auto& c : cases) {
    auto ev = Decode(c.bytes);
    ASSERT_EQ(ev.size(), 1u) << c.bytes;
    EXPECT_EQ(ev[0].mods.shift, c.shift) << c.bytes;
    EXPECT_EQ(ev[0].mods.shiftGuessed, c.guessed) << c.bytes;
  }
}

TEST(KeyDecoder, TheKeyboardProtocolAnswerIsTakenOnce) {
  KeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed("\x1b[?0u", out);  // kitty's answer before any flags are pushed
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.TakeProtocolAnswer());
  EXPECT_FALSE(d.TakeProtocolAnswer());
  d.Feed("\x1b[?62;c", out);  // the answer to the device attributes is no such thing
  EXPECT_FALSE(d.TakeProtocolAnswer());
}

}  // namespace
}  // namespace ql3
