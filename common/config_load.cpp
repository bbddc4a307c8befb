// Reads QL30.CFG into the image and the record. All three
// programs read it the same way.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "config.h"
#include "fatal.h"
#include "sysfile.h"

namespace ql3 {

namespace {

// Positions are 1-based as in config.h, so position 1 is image[0].
uint8_t ByteAt(const ConfigImage& image, int pos) { return image[size_t(pos - 1)]; }

// Copies exactly `width` bytes, blanks included; the callers trim or pad.
std::string TextAt(const ConfigImage& image, int pos, int width) {
  return std::string(reinterpret_cast<const char*>(&image[size_t(pos - 1)]), size_t(width));
}

std::string WithoutTrailingBlanks(std::string s) {
  size_t n = s.find_last_not_of(' ');
  s.resize(n == std::string::npos ? 0 : n + 1);
  return s;
}

int32_t Int32At(const ConfigImage& image, int pos) {
  uint32_t v = 0;
  // Little-endian, built from the highest byte down. Bytes 01 02 00 00 give 0x0201 = 513.
  for (int i = 3; i >= 0; --i) v = (v << 8) | ByteAt(image, pos + i);
  return int32_t(v);
}

void FillColourSets(const ConfigImage& image, ConfigRecord& r, bool egaFlag, bool vgaFlag) {
  for (int k = 1; k <= kColourSetCount; ++k) {
    // Set k starts at 66 + 79(k-1), so set 2 is at 145. Each block holds 15 colour bytes, then 16
    // EGA bytes at b+15, then 48 DAC bytes at b+31.
    const int b = ColourSetPos(k);
    for (int i = 1; i <= kColourItemCount; ++i) r.Colors[k][i] = ByteAt(image, b + i - 1);
    // Without the display class, the palette fields are left as they were, for example factory
    // values set earlier.
    if (egaFlag || vgaFlag) {
      for (int j = 0; j < kPaletteEntries; ++j) r.EgaPalette[k][j] = ByteAt(image, b + 15 + j);
    }
    if (vgaFlag) {
      int pos = b + 31;
      for (int j = 0; j < kPaletteEntries; ++j)
        for (int c = kRed; c <= kBlue; ++c) r.DacPalette[k][j][c] = ByteAt(image, pos++);
    }
  }
}

}  // namespace

void FillConfigRecord(const ConfigImage& image, ConfigRecord& r, bool egaFlag, bool vgaFlag) {
  for (int i = 1; i <= kParamCount; ++i) r.ProgramParams[i] = ByteAt(image, kPosProgramParams + i - 1);
  r.TagDirectory = WithoutTrailingBlanks(TextAt(image, kPosTagDirectory, kTagDirectoryWidth));
  FillColourSets(image, r, egaFlag, vgaFlag);
  for (int i = 1; i <= kMouseOptionCount; ++i) r.MouseOptions[i] = ByteAt(image, kPosMouseOptions + i - 1);
  for (int k = 1; k <= kColourSetCount; ++k)
    for (int i = 1; i <= kStyleCount; ++i) r.Styles[k][i] = ByteAt(image, kPosStyles + 6 * (k - 1) + i - 1);
  r.SelectorSet = ClampSet(ByteAt(image, kPosSelectorSet));
  r.EditedSet = ClampSet(ByteAt(image, kPosEditedSet));
  r.LastTagFile = TextAt(image, kPosLastTagFile, kLastTagFileWidth);
  // A little-endian 16-bit word made from two bytes.
  r.SpareWord = int16_t(ByteAt(image, kPosSpareWord) | (ByteAt(image, kPosSpareWord + 1) << 8));
  r.LastTagline = TextAt(image, kPosLastTagline, kLastTaglineWidth);
  r.StolenTagsSize = Int32At(image, kPosStolenTagsSize);
  r.SelectorRows = ByteAt(image, kPosSelectorRows);
  r.FrameFileName = TextAt(image, kPosFrameFileName, kFileBaseNameWidth);
  r.TuneFileName = TextAt(image, kPosTuneFileName, kFileBaseNameWidth);
  r.MaintSet = ClampSet(ByteAt(image, kPosMaintSet));
}

void LoadConfig(const std::string& path, ConfigImage& image, ConfigRecord& record, bool egaFlag,
                bool vgaFlag) {
  int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileError("open", path, errno);
  size_t got = 0;
  while (got < image.size()) {
    ssize_t n = ::read(fd, image.data() + got, image.size() - got);
    // A read interrupted by a signal is retried without losing progress.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is taken before close, which could change it. A zero read means the file ended
      // before 1526 bytes.
      int err = n < 0 ? errno : EIO;
      ::close(fd);
      if (n == 0) throw FatalError("Cannot read " + path + ": the file is too short");
      ThrowFileError("read", path, err);
    }
    got += size_t(n);
  }
  ::close(fd);
  // The record is filled only once all 1526 bytes are in, so a failed read leaves the record
  // untouched.
  FillConfigRecord(image, record, egaFlag, vgaFlag);
}

}  // namespace ql3
