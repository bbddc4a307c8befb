// Text on disk: code page 437 or UTF-8, and names on the file system.
//
// The programs hold every text as code page 437 bytes; UTF-8 is spoken only
// where a file is read or written and where a name meets the file system.
//
// A text file is UTF-8 when it starts with a UTF-8 byte-order mark, or when
// it is valid UTF-8 and holds at least one character beyond ASCII; any
// other file is code page 437, so every DOS-era file reads as it always
// did. A file of ASCII alone reads the same either way; it takes the
// encoding a new file gets (UTF-8 when the locale's character set is), so
// a character added to it is written the way the user's other files are.
//
// Reading, each UTF-8 character becomes the code page 437 character that
// looks the same: the screen's table read backwards (é 130, ½ 171, ╔ 201,
// ☺ 1). A character code page 437 has no cell for (€, CJK, emoji, a
// combining accent), or a byte that is no part of a valid sequence, shows
// as the stand-in ▒. Writing, each code is written as the glyph the screen
// shows for it, ASCII and NUL as themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql3 {

enum class TextEncoding : uint8_t { kCp437, kUtf8 };

// How a text file was found, so that it is written back the same way.
struct TextForm {
  TextEncoding encoding = TextEncoding::kCp437;
  bool bom = false;  // the file starts with a UTF-8 byte-order mark
  bool Utf8() const { return encoding == TextEncoding::kUtf8; }
  bool operator==(const TextForm&) const = default;
};

// What stands on the screen for a character code page 437 lacks: ▒.
inline constexpr char kStandIn = char(0xB1);
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Whether the locale's character set is UTF-8: the first of LC_ALL,
// LC_CTYPE and LANG that is set names it ("C.UTF-8", "de_DE.utf8").
bool LocaleIsUtf8();
// The encoding a new file is written in.
TextEncoding NewFileEncoding();
inline TextForm NewFileForm() {
  return TextForm{NewFileEncoding(), false};
}

// Decides a file's form while it is read piece by piece.
class EncodingScan {
 public:
  void Feed(std::string_view bytes);
  // The form of everything fed, once the last piece is in.
  TextForm Result() const;
  // Whether Result is UTF-8 for what the file holds, not for the locale.
  bool Utf8ByContent() const;

 private:
  std::string head_;  // the first bytes, for the byte-order mark
  bool valid_ = true;
  bool nonAscii_ = false;
  int need_ = 0;                   // continuation bytes still due
  uint8_t lo_ = 0x80, hi_ = 0xBF;  // the range of the next one
};

TextForm DecideTextForm(std::string_view wholeFile);
// Whether the bytes are read as UTF-8 for what they hold (a byte-order
// mark, or a character beyond ASCII in valid UTF-8), not for the locale.
bool HoldsUtf8Text(std::string_view bytes);

// The code page 437 form of UTF-8 text; `foreign` is set when a character
// or byte became the stand-in.
std::string Utf8ToCp437(std::string_view utf8, bool* foreign = nullptr);
// The UTF-8 form of code page 437 text: each code as its screen glyph.
std::string Cp437ToUtf8(std::string_view cp437);

// A line of a file in the program's form, and back.
std::string DecodeText(std::string_view bytes, const TextForm& form, bool* foreign = nullptr);
std::string EncodeText(std::string_view cp437, const TextForm& form);

// How many bytes at the end of `utf8` begin a sequence that is not
// complete there (0 to 3): where a piece of a long line may not be cut.
size_t IncompleteUtf8Tail(std::string_view utf8);

// Counts the characters of UTF-8 text (a stray byte counts as one).
size_t Utf8Length(std::string_view utf8);

// Code page 437 text (a message of the screen) as the locale prints it on
// standard error: UTF-8 under a UTF-8 locale, else as it is.
std::string LocaleText(std::string_view cp437);

// ---- names ----
// Names on a Linux file system are UTF-8. When the locale's character set
// is UTF-8, a name the programs hold (typed, or kept in a field of
// QL30.CFG) goes to the system in UTF-8, and a name read from the system
// is shown in code page 437 characters: a character without a cell, or a
// name that is not valid UTF-8, shows the stand-in, and such a name is
// still opened and saved under its real bytes. Under any other locale
// names pass as they are.
std::string NameOnDisk(std::string_view shownName);
std::string ShownName(std::string_view diskName);
// The name as a field of QL30.CFG can hold it: its shown form, when that
// leads back to the same name on disk; empty otherwise.
std::string RecordableName(std::string_view diskName);

}  // namespace ql3
