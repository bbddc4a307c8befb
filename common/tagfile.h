// The tag-file format shared by the selector and the maintenance program:
// CR LF lines in code page 437, an optional title line, then one tagline of
// at most 50 characters per line.
#pragma once

#include <span>
#include <string>

namespace ql3 {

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

struct FileResult {
  bool ok = true;
  std::string error;  // what failed, with the system's reason
  explicit operator bool() const { return ok; }
};

// Creates or replaces `path` with the title line (trailing blanks removed),
// when `hasTitle`, and the records, each line ended by CR LF. Every write
// and the close are checked; the caller keeps the previous version as the
// backup before calling.
FileResult WriteTagFile(const std::string& path, const std::string& titleLine, bool hasTitle,
                        std::span<const std::string> records);

}  // namespace ql3
