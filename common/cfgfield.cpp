// In-place updates of single QL30.CFG fields: the selector and the
// maintenance program write back only what changed and leave every other
// byte of the file as it is.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "config.h"
#include "fatal.h"
#include "sysfile.h"

namespace ql3 {

namespace {

std::string Padded(const std::string& text, int width) {
  std::string s = text.substr(0, size_t(width));
  s.resize(size_t(width), ' ');
  return s;
}

void UpdateByte(const std::string& path, int position, int value) {
  const char b = char(uint8_t(value));
  UpdateConfigField(path, position, std::string_view(&b, 1));
}

}  // namespace

void UpdateConfigField(const std::string& path, int position, std::string_view bytes) {
  int fd = ::open(ResolvePath(path).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileError("open", path, errno);
  if (!WriteAllBytes(fd, bytes, position - 1)) {
    int err = errno;
    ::close(fd);
    ThrowFileError("write", path, err);
  }
  if (::close(fd) != 0) ThrowFileError("write", path, errno);
}

void UpdateSoundEffects(const std::string& path, bool on) { UpdateByte(path, kPosSoundEffects, on ? 1 : 0); }
void UpdateTunePlayer(const std::string& path, bool on) { UpdateByte(path, kPosTunePlayer, on ? 1 : 0); }
void UpdateSelectorSet(const std::string& path, int set) { UpdateByte(path, kPosSelectorSet, set); }
void UpdateSelectorRows(const std::string& path, int rows) { UpdateByte(path, kPosSelectorRows, rows); }
void UpdateMaintSet(const std::string& path, int set) { UpdateByte(path, kPosMaintSet, set); }

void UpdateLastTagFile(const std::string& path, const std::string& name) {
  UpdateConfigField(path, kPosLastTagFile, Padded(name, kLastTagFileWidth));
}

void UpdateLastTagline(const std::string& path, const std::string& tagline) {
  UpdateConfigField(path, kPosLastTagline, Padded(tagline, kLastTaglineWidth));
}

void UpdateStolenTagsSize(const std::string& path, int32_t size) {
  const uint32_t v = uint32_t(size);
  const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
  UpdateConfigField(path, kPosStolenTagsSize, std::string_view(b, 4));
}

void UpdateFrameFileName(const std::string& path, const std::string& baseName) {
  UpdateConfigField(path, kPosFrameFileName, Padded(baseName, kFileBaseNameWidth));
}

void UpdateTuneFileName(const std::string& path, const std::string& baseName) {
  UpdateConfigField(path, kPosTuneFileName, Padded(baseName, kFileBaseNameWidth));
}

}  // namespace ql3
