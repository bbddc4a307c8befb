// Keeping the bytes of the lines a save could not write from their text.
#include "keptlines.h"

#include "tagfile.h"

namespace ql3 {

std::string KeptLines::RecordKey(std::string_view decoded) {
  return FormatRecordForWrite(PadRecord(std::string(decoded)));
}

void KeptLines::Note(std::string key, std::string_view decoded, std::string_view raw, bool foreign,
                     const TextForm& form) {
  // Counted before the code page check, so line numbers include the title and FirstForeignLine
  // counts every line of the file.
  ++lineNo_;
  if (!form.Utf8()) return;
  if (foreign && firstForeign_ == 0) firstForeign_ = lineNo_;
  // A line that encodes back to its own bytes needs no keeping; its text is remembered only so
  // Settle can spot a kept line reading the same.
  if (!foreign && EncodeText(decoded, form) == raw) {
    plain_.insert(std::move(key));
    return;
  }
  auto [it, added] = lines_.try_emplace(std::move(key), KeptLine{std::string(raw), foreign});
  // The first bytes under a text stay; the same text again with other bytes makes the file
  // ambiguous, while identical bytes are harmless.
  if (!added && it->second.bytes != raw) ambiguous_ = true;
}

void KeptLines::NoteRecord(std::string_view decoded, std::string_view raw, bool foreign,
                           const TextForm& form) {
  Note(RecordKey(decoded), decoded, raw, foreign, form);
}

void KeptLines::NoteTitle(std::string_view decoded, std::string_view raw, bool foreign,
                          const TextForm& form) {
  std::string key(decoded);
  // Only trailing blanks go; an all-blank title wraps npos+1 to 0 and leaves an empty key.
  key.erase(key.find_last_not_of(' ') + 1);
  Note(std::move(key), decoded, raw, foreign, form);
}

void KeptLines::Settle() {
  // A text kept with special bytes that also came from a plain line has two byte forms, so the
  // file is ambiguous; plain_ serves no purpose after this.
  for (const auto& [text, line] : lines_)
    if (plain_.count(text) != 0) ambiguous_ = true;
  plain_.clear();
}

const KeptLine* KeptLines::Find(std::string_view text) const {
  if (lines_.empty()) return nullptr;
  auto it = lines_.find(std::string(text));
  return it == lines_.end() ? nullptr : &it->second;
}

bool KeptLines::IsForeign(std::string_view text) const {
  const KeptLine* k = Find(text);
  return k != nullptr && k->foreign;
}

bool KeptLines::Adopt(std::string_view text, const KeptLine& line) {
  auto [it, added] = lines_.try_emplace(std::string(text), line);
  // True when newly added or when this file already keeps the same bytes under the text.
  return added || it->second.bytes == line.bytes;
}

void KeptLines::Clear() {
  lines_.clear();
  plain_.clear();
  ambiguous_ = false;
  lineNo_ = 0;
  firstForeign_ = 0;
}

namespace {

std::string Cut(const std::string& name) {
  // Long names become nine characters and "...", twelve in all.
  return name.size() <= 12 ? name : name.substr(0, 9) + "...";
}

}  // namespace

std::string StandInNotice(const std::string& shownName, int line) {
  return " " + Cut(shownName) + " line " + std::to_string(line) +
         " holds characters shown as \xB1: kept, but not editable ";
}

std::string AmbiguousNotice(const std::string& shownName) {
  return " " + Cut(shownName) + ": lines that differ show alike with \xB1 - editing disabled ";
}

}  // namespace ql3
