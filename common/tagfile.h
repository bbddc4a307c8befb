// The tag-file format shared by the selector and the maintenance program:
// lines in code page 437 or UTF-8 (textcode.h; CR LF as written by the
// programs), an optional title line, then one tagline of at most 50
// characters per line.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recovery.h"
#include "safefile.h"
#include "textcode.h"

namespace ql3 {

class KeptLines;

inline constexpr size_t kTaglineWidth = 50;

// Position (1..49) of the first "%" of a first line when that makes it a
// title line; 0 when the file is untitled.
int TitlePercentPos(const std::string& firstLine);
inline bool IsTitleLine(const std::string& firstLine) { return TitlePercentPos(firstLine) > 0; }
// The title shown for a title line: the line without its first "%".
std::string DisplayedTitle(const std::string& titleLine);
// The file's hot letter in the tag-file list: the character after the first
// "%", upper-cased; a blank when the "%" ends the line; '\0' without "%".
char HotLetter(const std::string& firstLine);
// "Untitled tagfile (" + name + ")".
std::string UntitledTitle(const std::string& fileName);

// A tagline record: the text padded with blanks or cut to 50 characters.
std::string PadRecord(const std::string& text);
// A record as it goes into a file: trailing blanks and NULs removed.
std::string FormatRecordForWrite(const std::string& record);
// The backup of a tag file: the path with its last three characters
// replaced by "BAG".
std::string TagBackupName(const std::string& path);

// The bytes of a tag file: the title line (trailing blanks removed) when
// `hasTitle`, then the records as FormatRecordForWrite gives them; every
// line, the last one included, ended by `lineEnd`. Each line is written in
// the file's `form`, or as the bytes `kept` holds for its text. Code page
// 437 bytes that would read back as UTF-8 text are written in UTF-8, so
// the file reads back as the same text.
std::string TagFileText(const std::string& titleLine, bool hasTitle,
                        std::span<const std::string> records, std::string_view lineEnd = "\r\n",
                        const TextForm& form = {}, const KeptLines* kept = nullptr);

// The taglines 1..count of a list a program holds, as `tagline(i)` gives
// each: what a save or a recovery copy writes.
std::vector<std::string> TaglinesOf(int count, const std::function<std::string(int)>& tagline);

// Writes a new recovery copy of the tag file at `path` (recovery.h), in
// the same form as SaveTagFile; the tag file itself is not touched, and
// no older copy is written over. `keptAt`, when given, gets the copy's path.
FileResult SaveRecoveryCopy(const std::string& path, const std::string& titleLine, bool hasTitle,
                            std::span<const std::string> records, std::string_view lineEnd = "\r\n",
                            const TextForm& form = {}, const KeptLines* kept = nullptr,
                            std::string* keptAt = nullptr);

// Saves a tag file: the file at `path` (the name it was read under) is
// replaced safely by TagFileText, and its previous version becomes the
// backup (TagBackupName, beside the real file when `path` is a link).
// Neither the file nor its backup is ever left without a whole version;
// a failure leaves the file unchanged and says so.
FileResult SaveTagFile(const std::string& path, const std::string& titleLine, bool hasTitle,
                       std::span<const std::string> records, std::string_view lineEnd = "\r\n",
                       const TextForm& form = {}, const KeptLines* kept = nullptr);

}  // namespace ql3
