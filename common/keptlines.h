// The lines of a UTF-8 tag file that a save could not write back from the
// text the programs hold: lines with a character code page 437 lacks
// (shown as the stand-in ▒), and lines with a character that has a second
// spelling (an ASCII control byte beside its glyph, β beside ß). Each is
// kept with its bytes, found by its text, so a save writes it back byte for
// byte wherever sorts, copies and moves have put it.
//
// When a kept line reads the same as another line with other bytes, a save
// could not tell which bytes belong where: the file is then ambiguous, and
// the programs do not save it (editing is disabled).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "textcode.h"

namespace ql3 {

struct KeptLine {
  std::string bytes;     // as in the file, line end left out
  bool foreign = false;  // holds a character shown as the stand-in
};

class KeptLines {
 public:
  // A tagline as read: `decoded` is the whole line in code page 437, `raw`
  // its bytes, `foreign` whether the reader put a stand-in in it. Lines of
  // a code page 437 file are never kept.
  void NoteRecord(std::string_view decoded, std::string_view raw, bool foreign,
                  const TextForm& form);
  // A title line as read (as the program writes it back, "%" included).
  void NoteTitle(std::string_view decoded, std::string_view raw, bool foreign,
                 const TextForm& form);
  // After the last line: decides whether the file is ambiguous.
  void Settle();

  // The kept line a text (as a save writes it: trailing blanks removed)
  // stands for; nullptr when it is written from its text.
  const KeptLine* Find(std::string_view text) const;
  bool IsForeign(std::string_view text) const;
  // Takes a kept line over from another file; false when this file keeps
  // other bytes under the same text.
  bool Adopt(std::string_view text, const KeptLine& line);

  bool Ambiguous() const { return ambiguous_; }
  bool Empty() const { return lines_.empty(); }
  // The line of the file (from 1, the title included) that first held a
  // stand-in; 0 when none did.
  int FirstForeignLine() const { return firstForeign_; }
  void Clear();

  // The text a tagline is kept under: cut to a record and without its
  // trailing blanks and NULs, as a save writes it.
  static std::string RecordKey(std::string_view decoded);

 private:
  void Note(std::string key, std::string_view decoded, std::string_view raw, bool foreign,
            const TextForm& form);

  std::unordered_map<std::string, KeptLine> lines_;
  std::unordered_set<std::string> plain_;  // the other lines' texts, until Settle
  bool ambiguous_ = false;
  int lineNo_ = 0;
  int firstForeign_ = 0;
};

// What the programs say about such lines; `shownName` is the file's name as
// the screen shows it (cut when it is long).
std::string StandInNotice(const std::string& shownName, int line);
std::string AmbiguousNotice(const std::string& shownName);
inline constexpr char kNotEditableText[] =
    " This tagline holds characters shown as \xB1: it cannot be edited ";

}  // namespace ql3
