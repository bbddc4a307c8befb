// Pure helpers of the tag-file format, and the safe tag-file writer.
#include "tagfile.h"

#include <algorithm>

#include "keptlines.h"
#include "strutil.h"

namespace ql3 {

int TitlePercentPos(const std::string& firstLine) {
  const size_t at = firstLine.find('%');
  // Gives the 1-based position of the first "%" when it lies within the first 49 bytes, else 0:
  // "Fun %Tags" gives 5, while a "%" at index 49 or later gives 0.
  return (at != std::string::npos && at < 49) ? int(at) + 1 : 0;
}

std::string DisplayedTitle(const std::string& titleLine) {
  std::string title = titleLine;
  const size_t at = title.find('%');
  // Only the first "%" is removed; any later one stays in the displayed title.
  if (at != std::string::npos) title.erase(at, 1);
  return title;
}

char HotLetter(const std::string& firstLine) {
  const size_t at = firstLine.find('%');
  if (at == std::string::npos) return '\0';
  // A "%" at the very end has no letter after it, so a blank is returned; a line with no "%" gives
  // NUL.
  if (at + 1 >= firstLine.size()) return ' ';
  return FoldUpper(firstLine[at + 1]);
}

std::string UntitledTitle(const std::string& fileName) { return "Untitled tagfile (" + fileName + ")"; }

std::string PadRecord(const std::string& text) {
  // Cut to kTaglineWidth, then padded with blanks, so every record is exactly that wide.
  std::string r = text.substr(0, kTaglineWidth);
  r.resize(kTaglineWidth, ' ');
  return r;
}

std::string FormatRecordForWrite(const std::string& record) {
  // Trailing blanks and NUL bytes are stripped, undoing the padding that PadRecord adds.
  size_t n = record.size();
  while (n > 0 && (record[n - 1] == ' ' || record[n - 1] == '\0')) --n;
  return record.substr(0, n);
}

std::string TagBackupName(const std::string& path) {
  // Replaces the last three characters with "BAG", so "FUN.TAG" becomes "FUN.BAG"; a path shorter
  // than three characters becomes just "BAG".
  return path.substr(0, path.size() < 3 ? 0 : path.size() - 3) + "BAG";
}

namespace {

std::string TextInForm(const std::string& titleLine, bool hasTitle,
                       std::span<const std::string> records, std::string_view lineEnd,
                       const TextForm& form, const KeptLines* kept) {
  std::string text;
  text.reserve((records.size() + 1) * (kTaglineWidth + 2));
  if (form.Utf8() && form.bom) text.append(kUtf8Bom);
  auto line = [&](const std::string& t) {
    // A line that `kept` recognises is written with its stored bytes instead of being encoded
    // again.
    const KeptLine* k = kept != nullptr ? kept->Find(t) : nullptr;
    text.append(k != nullptr ? k->bytes : EncodeText(t, form));
    text.append(lineEnd);
  };
  if (hasTitle) {
    // Trailing blanks of the title are dropped; a title of only blanks becomes an empty line.
    size_t n = titleLine.find_last_not_of(' ');
    line(titleLine.substr(0, n == std::string::npos ? 0 : n + 1));
  }
  for (const std::string& record : records) line(FormatRecordForWrite(record));
  return text;
}

}  // namespace

std::string TagFileText(const std::string& titleLine, bool hasTitle,
                        std::span<const std::string> records, std::string_view lineEnd,
                        const TextForm& form, const KeptLines* kept) {
  // The first pass uses the requested form; the UTF-8 retry has no byte-order mark and ignores
  // kept lines, so every line is encoded again rather than copied in its old bytes.
  std::string text = TextInForm(titleLine, hasTitle, records, lineEnd, form, kept);
  // Code page 437 bytes that happen to be valid UTF-8 would be read back
  // as other characters: such a file is written in UTF-8 instead.
  if (!form.Utf8() && HoldsUtf8Text(text))
    text = TextInForm(titleLine, hasTitle, records, lineEnd, TextForm{TextEncoding::kUtf8, false},
                      nullptr);
  return text;
}

FileResult SaveTagFile(const std::string& path, const std::string& titleLine, bool hasTitle,
                       std::span<const std::string> records, std::string_view lineEnd,
                       const TextForm& form, const KeptLines* kept) {
  // The whole text is built in memory first, then handed to ReplaceFileSafely with TagBackupName
  // as its naming function.
  return ReplaceFileSafely(path, TagFileText(titleLine, hasTitle, records, lineEnd, form, kept),
                           TagBackupName);
}

std::vector<std::string> TaglinesOf(int count, const std::function<std::string(int)>& tagline) {
  std::vector<std::string> out;
  out.reserve(size_t(std::max(count, 0)));
  // Taglines are fetched by 1-based index from 1 to `count`; a count of zero or less gives an
  // empty list, and the reserve is clamped so it never gets a negative size.
  for (int i = 1; i <= count; ++i) out.push_back(tagline(i));
  return out;
}

FileResult SaveRecoveryCopy(const std::string& path, const std::string& titleLine, bool hasTitle,
                            std::span<const std::string> records, std::string_view lineEnd,
                            const TextForm& form, const KeptLines* kept, std::string* keptAt) {
  KeptCopy copy =
      KeepRecoveryCopy(path, TagFileText(titleLine, hasTitle, records, lineEnd, form, kept));
  // The path is passed on whatever the result, so a caller gets it even when the copy failed.
  if (keptAt != nullptr) *keptAt = copy.path;
  return copy.result;
}

}  // namespace ql3
