// Write-back of single QL30.CFG fields: the selector and the maintenance
// program put back only what changed and leave every other byte of the
// file as it is, through the safe replacement, so a full disk or a kill
// never leaves a half-written configuration.
#include <cerrno>
#include <optional>

#include "config.h"
#include "fatal.h"
#include "sysfile.h"

namespace ql3 {

namespace {

// Cuts the text to `width` and pads it with blanks; "QL.TAG" at width 12 becomes "QL.TAG" followed
// by six blanks.
std::string Padded(const std::string& text, int width) {
  std::string s = text.substr(0, size_t(width));
  s.resize(size_t(width), ' ');
  return s;
}

// Only the low 8 bits are kept, so 300 is stored as 44.
std::string Byte(int value) { return std::string(1, char(uint8_t(value))); }

// Builds a one-field update and writes it at once; a failed write is thrown as FatalError with the
// result's error.
template <typename Set>
void WriteOne(const std::string& path, Set set) {
  ConfigUpdate u;
  set(u);
  FileResult r = u.WriteTo(path);
  if (!r) throw FatalError(r.error);
}

}  // namespace

// Fields are kept in call order and applied in that order, so where two overlap the later one
// wins; positions count from 1.
void ConfigUpdate::Field(int position, std::string_view bytes) {
  fields_.emplace_back(position, std::string(bytes));
}

void ConfigUpdate::SoundEffects(bool on) { Field(kPosSoundEffects, Byte(on ? 1 : 0)); }
void ConfigUpdate::TunePlayer(bool on) { Field(kPosTunePlayer, Byte(on ? 1 : 0)); }
void ConfigUpdate::SelectorSet(int set) { Field(kPosSelectorSet, Byte(set)); }
void ConfigUpdate::SelectorRows(int rows) { Field(kPosSelectorRows, Byte(rows)); }
void ConfigUpdate::MaintSet(int set) { Field(kPosMaintSet, Byte(set)); }

void ConfigUpdate::LastTagFile(const std::string& name) {
  Field(kPosLastTagFile, Padded(name, kLastTagFileWidth));
}

void ConfigUpdate::LastTagline(const std::string& tagline) {
  Field(kPosLastTagline, Padded(tagline, kLastTaglineWidth));
}

// Stored low byte first: 0x01020304 is written as 04 03 02 01, and -1 as four FF bytes.
void ConfigUpdate::StolenTagsSize(int32_t size) {
  const uint32_t v = uint32_t(size);
  const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
  Field(kPosStolenTagsSize, std::string_view(b, 4));
}

void ConfigUpdate::FrameFileName(const std::string& baseName) {
  Field(kPosFrameFileName, Padded(baseName, kFileBaseNameWidth));
}

void ConfigUpdate::TuneFileName(const std::string& baseName) {
  Field(kPosTuneFileName, Padded(baseName, kFileBaseNameWidth));
}

// With no fields, nothing is read or written.
FileResult ConfigUpdate::WriteTo(const std::string& path) const {
  if (fields_.empty()) return FileResult{};
  const std::string real = ResolvePath(path);
  // The file as it is now: another program may have changed other fields
  // since this one read it.
  std::optional<std::string> bytes = ReadFileBytes(real);
  if (!bytes) return FileFailure("open", path, errno);
  for (const auto& [position, field] : fields_) {
    // A file too short for a field is lengthened with zero bytes; for example, a 4-byte field at
    // position 99 of a 100-byte file extends it to 102 bytes.
    const size_t at = size_t(position - 1);
    if (bytes->size() < at + field.size()) bytes->resize(at + field.size(), '\0');
    bytes->replace(at, field.size(), field);
  }
  return ReplaceFileSafely(real, *bytes);
}

// Each of these functions does its own read and replace, so changing two fields this way writes
// the file twice; one ConfigUpdate holding both fields writes it once.
void UpdateConfigField(const std::string& path, int position, std::string_view bytes) {
  WriteOne(path, [&](ConfigUpdate& u) { u.Field(position, bytes); });
}

void UpdateSoundEffects(const std::string& path, bool on) {
  WriteOne(path, [&](ConfigUpdate& u) { u.SoundEffects(on); });
}
void UpdateTunePlayer(const std::string& path, bool on) {
  WriteOne(path, [&](ConfigUpdate& u) { u.TunePlayer(on); });
}
void UpdateSelectorSet(const std::string& path, int set) {
  WriteOne(path, [&](ConfigUpdate& u) { u.SelectorSet(set); });
}
void UpdateSelectorRows(const std::string& path, int rows) {
  WriteOne(path, [&](ConfigUpdate& u) { u.SelectorRows(rows); });
}
void UpdateMaintSet(const std::string& path, int set) {
  WriteOne(path, [&](ConfigUpdate& u) { u.MaintSet(set); });
}
void UpdateLastTagFile(const std::string& path, const std::string& name) {
  WriteOne(path, [&](ConfigUpdate& u) { u.LastTagFile(name); });
}
void UpdateLastTagline(const std::string& path, const std::string& tagline) {
  WriteOne(path, [&](ConfigUpdate& u) { u.LastTagline(tagline); });
}
void UpdateStolenTagsSize(const std::string& path, int32_t size) {
  WriteOne(path, [&](ConfigUpdate& u) { u.StolenTagsSize(size); });
}
void UpdateFrameFileName(const std::string& path, const std::string& baseName) {
  WriteOne(path, [&](ConfigUpdate& u) { u.FrameFileName(baseName); });
}
void UpdateTuneFileName(const std::string& path, const std::string& baseName) {
  WriteOne(path, [&](ConfigUpdate& u) { u.TuneFileName(baseName); });
}

}  // namespace ql3
