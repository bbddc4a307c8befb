// The configuration program's whole-file writer. The new file is
// written and flushed beside the old one before the old one becomes the
// backup, so no failure or kill ever leaves the settings without a whole
// copy under their own name.
#include "config.h"
#include "fatal.h"
#include "safefile.h"
#include "sysfile.h"

namespace ql3 {

namespace {

void PutByte(ConfigImage& image, int pos, int value) { image[size_t(pos - 1)] = uint8_t(value); }

void PutText(ConfigImage& image, int pos, int width, const std::string& text) {
  for (int i = 0; i < width; ++i)
    PutByte(image, pos + i, size_t(i) < text.size() ? uint8_t(text[size_t(i)]) : ' ');
}

void PutInt(ConfigImage& image, int pos, int bytes, uint32_t value) {
  for (int i = 0; i < bytes; ++i) PutByte(image, pos + i, int((value >> (8 * i)) & 0xFF));
}

// A set number the reader had to clamp is written back only when the user
// changed it, so saving an untouched file leaves such a byte as it was.
void PutSet(ConfigImage& image, int pos, int16_t set) {
  if (ClampSet(image[size_t(pos - 1)]) != set) PutByte(image, pos, set);
}

void StoreColourSets(ConfigImage& image, const ConfigRecord& r, bool egaFlag, bool vgaFlag) {
  for (int k = 1; k <= kColourSetCount; ++k) {
    const int b = ColourSetPos(k);
    for (int i = 1; i <= kColourItemCount; ++i) PutByte(image, b + i - 1, r.Colors[k][i]);
    if (egaFlag || vgaFlag) {
      for (int j = 0; j < kPaletteEntries; ++j) PutByte(image, b + 15 + j, r.EgaPalette[k][j]);
    }
    if (vgaFlag) {
      int pos = b + 31;
      for (int j = 0; j < kPaletteEntries; ++j)
        for (int c = kRed; c <= kBlue; ++c) PutByte(image, pos++, r.DacPalette[k][j][c]);
    }
  }
}

}  // namespace

void StoreConfigRecord(ConfigImage& image, const ConfigRecord& r, bool egaFlag, bool vgaFlag) {
  for (int i = 1; i <= kParamCount; ++i) PutByte(image, kPosProgramParams + i - 1, r.ProgramParams[i]);
  PutText(image, kPosTagDirectory, kTagDirectoryWidth, r.TagDirectory);
  StoreColourSets(image, r, egaFlag, vgaFlag);
  for (int i = 1; i <= kMouseOptionCount; ++i) PutByte(image, kPosMouseOptions + i - 1, r.MouseOptions[i]);
  for (int k = 1; k <= kColourSetCount; ++k)
    for (int i = 1; i <= kStyleCount; ++i) PutByte(image, kPosStyles + 6 * (k - 1) + i - 1, r.Styles[k][i]);
  PutSet(image, kPosSelectorSet, r.SelectorSet);
  PutSet(image, kPosEditedSet, r.EditedSet);
  PutText(image, kPosLastTagFile, kLastTagFileWidth, r.LastTagFile);
  PutInt(image, kPosSpareWord, 2, uint16_t(r.SpareWord));
  PutText(image, kPosLastTagline, kLastTaglineWidth, r.LastTagline);
  PutInt(image, kPosStolenTagsSize, 4, uint32_t(r.StolenTagsSize));
  PutText(image, kPosFrameFileName, kFileBaseNameWidth, r.FrameFileName);
  PutText(image, kPosTuneFileName, kFileBaseNameWidth, r.TuneFileName);
  PutSet(image, kPosMaintSet, r.MaintSet);
}

ConfigImage NewConfigImage(const ConfigRecord& record) {
  ConfigImage image{};
  StoreConfigRecord(image, record, true, true);
  PutByte(image, kPosSelectorRows, record.SelectorRows);
  PutByte(image, kPosSelectorSet, record.SelectorSet);
  PutByte(image, kPosEditedSet, record.EditedSet);
  PutByte(image, kPosMaintSet, record.MaintSet);
  return image;
}

std::string ConfigBackupName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) return path + ".BAK";
  return path.substr(0, dot + 1) + "BAK";
}

namespace {

std::string_view Bytes(const ConfigImage& image) {
  return std::string_view(reinterpret_cast<const char*>(image.data()), image.size());
}

}  // namespace

void WriteConfigImage(const std::string& path, const ConfigImage& image) {
  FileResult r = ReplaceFileSafely(ResolvePath(path), Bytes(image));
  if (!r) throw FatalError(r.error);
}

FileResult TrySaveConfig(const std::string& path, ConfigImage& image, const ConfigRecord& record,
                         bool egaFlag, bool vgaFlag) {
  StoreConfigRecord(image, record, egaFlag, vgaFlag);
  // The new file is complete on disk before the old one becomes QL30.BAK,
  // so QL30.CFG holds whole settings, old or new, at every moment.
  return ReplaceFileSafely(ResolvePath(path), Bytes(image), ConfigBackupName);
}

void SaveConfig(const std::string& path, ConfigImage& image, const ConfigRecord& record,
                bool egaFlag, bool vgaFlag) {
  FileResult r = TrySaveConfig(path, image, record, egaFlag, vgaFlag);
  if (!r) throw FatalError(r.error);
}

std::string ConfigImageBytes(const ConfigImage& image) { return std::string(Bytes(image)); }

}  // namespace ql3
