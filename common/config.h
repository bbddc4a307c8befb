// QL30.CFG: the 1526-byte configuration file the three programs share, and
// the record they fill from it.
//
// The file has no header and no checksum; it is known by its length. Field
// positions are 1-based, as the programs have always addressed them; the
// image index of position p is p - 1. Integers are little-endian.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "safefile.h"

namespace ql3 {

inline constexpr size_t kConfigSize = 1526;
using ConfigImage = std::array<uint8_t, kConfigSize>;

inline constexpr int kColourSetCount = 16;
inline constexpr int kColourItemCount = 15;
inline constexpr int kStyleCount = 6;
inline constexpr int kPaletteEntries = 16;
inline constexpr int kParamCount = 12;
inline constexpr int kMouseOptionCount = 7;

// ProgramParams indexes.
inline constexpr int kSoundEffects = 1;
inline constexpr int kWrapLists = 2;
inline constexpr int kPickFanfare = 3;
inline constexpr int kFileHandover = 4;
inline constexpr int kStartWithDefaultTagFile = 5;
inline constexpr int kWatchStolenTags = 6;
inline constexpr int kLetterJump = 7;
inline constexpr int kWholeWordSearch = 8;
inline constexpr int kSendOffEffect = 9;
inline constexpr int kMenuFlash = 10;
inline constexpr int kTunePlayer = 11;
inline constexpr int kSpareParam = 12;

// Colour items of a set (second index of Colors).
inline constexpr int kWindowColor = 1;
inline constexpr int kMenuColor = 2;
inline constexpr int kMenuHotColor = 3;
inline constexpr int kTagFrameColor = 4;
inline constexpr int kLabelColor = 5;
inline constexpr int kTagColor = 6;
inline constexpr int kBarColor = 7;
inline constexpr int kEditColor = 8;
inline constexpr int kArrowColor = 9;
inline constexpr int kTrackColor = 10;
inline constexpr int kThumbColor = 11;
inline constexpr int kMessageColor = 12;
inline constexpr int kPromptColor = 13;
inline constexpr int kStatusColor = 14;
inline constexpr int kPointerColor = 15;

// Style values of a set (second index of Styles).
inline constexpr int kFrameStyle = 1;
inline constexpr int kThumbChar = 2;
inline constexpr int kTrackChar = 3;
inline constexpr int kUpArrowChar = 4;
inline constexpr int kDownArrowChar = 5;
inline constexpr int kPointerChar = 6;

// MouseOptions indexes.
inline constexpr int kMouseOn = 1;
inline constexpr int kLeftHanded = 2;
inline constexpr int kDoubleClickTicks = 3;
inline constexpr int kDoubleSpeedThreshold = 4;
inline constexpr int kHorizontalSpeed = 5;
inline constexpr int kVerticalSpeed = 6;
inline constexpr int kConfigPointerChar = 7;

// DacPalette colour components (third index).
inline constexpr int kRed = 1;
inline constexpr int kGreen = 2;
inline constexpr int kBlue = 3;

// File positions (1-based) and widths.
inline constexpr int kPosProgramParams = 1;
inline constexpr int kPosSoundEffects = 1;
inline constexpr int kPosTunePlayer = 11;
inline constexpr int kPosTagDirectory = 13;
inline constexpr int kTagDirectoryWidth = 53;
inline constexpr int kPosColourSets = 66;
inline constexpr int kColourSetBlockSize = 79;  // 15 items, 16 EGA, 48 DAC
inline constexpr int kPosMouseOptions = 1330;
inline constexpr int kPosStyles = 1337;
inline constexpr int kPosSelectorSet = 1433;
inline constexpr int kPosEditedSet = 1434;
inline constexpr int kPosLastTagFile = 1435;
inline constexpr int kLastTagFileWidth = 12;
inline constexpr int kPosSpareWord = 1447;
inline constexpr int kPosLastTagline = 1449;
inline constexpr int kLastTaglineWidth = 50;
inline constexpr int kPosStolenTagsSize = 1499;
inline constexpr int kPosSelectorRows = 1503;
inline constexpr int kPosFrameFileName = 1504;
inline constexpr int kPosTuneFileName = 1512;
inline constexpr int kFileBaseNameWidth = 8;
inline constexpr int kPosMaintSet = 1520;
inline constexpr int kPosReserved = 1521;
inline constexpr int kReservedWidth = 6;

// Position of the first byte of colour set `set` (1..16): 66 for set 1.
constexpr int ColourSetPos(int set) { return kPosColourSets + kColourSetBlockSize * (set - 1); }

// A text field of fixed width: whatever is assigned is padded on the right
// with blanks or cut, so the field always holds exactly N characters.
template <size_t N>
class FixedText {
 public:
  FixedText() : text_(N, ' ') {}
  FixedText(std::string_view s) { Assign(s); }  // NOLINT: assigned like a string
  FixedText& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  const std::string& Text() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT
  // The text without its trailing blanks.
  std::string Trimmed() const {
    size_t n = text_.find_last_not_of(' ');
    return n == std::string::npos ? std::string() : text_.substr(0, n + 1);
  }
  bool operator==(const FixedText&) const = default;

 private:
  void Assign(std::string_view s) {
    text_.assign(s.substr(0, std::min(s.size(), N)));
    text_.resize(N, ' ');
  }
  std::string text_;
};

// The in-memory form of the file, filled by LoadConfig. Arrays are indexed
// from 1 as the fields are numbered (index 0 unused), except the palette
// entries, which run 0..15.
struct ConfigRecord {
  std::array<int16_t, kParamCount + 1> ProgramParams{};
  std::string TagDirectory;  // trailing blanks removed
  std::array<std::array<int16_t, kColourItemCount + 1>, kColourSetCount + 1> Colors{};
  std::array<std::array<int16_t, kStyleCount + 1>, kColourSetCount + 1> Styles{};
  // Only on EGA- and VGA-class displays.
  std::array<std::array<int16_t, kPaletteEntries>, kColourSetCount + 1> EgaPalette{};
  // Only on VGA-class displays: [set][entry][kRed..kBlue].
  std::array<std::array<std::array<int16_t, 4>, kPaletteEntries>, kColourSetCount + 1> DacPalette{};
  std::array<int16_t, kMouseOptionCount + 1> MouseOptions{};
  int16_t SelectorSet = 1;
  int16_t EditedSet = 1;
  int16_t SelectorRows = 25;
  // The tail record, in file order.
  FixedText<kLastTagFileWidth> LastTagFile;
  int16_t SpareWord = 0;
  FixedText<kLastTaglineWidth> LastTagline;
  int32_t StolenTagsSize = 0;
  FixedText<kFileBaseNameWidth> FrameFileName;
  FixedText<kFileBaseNameWidth> TuneFileName;
  int16_t MaintSet = 1;

  bool operator==(const ConfigRecord&) const = default;
};

// The nearest valid colour set: 0 or below gives 1, above 16 gives 16. The
// reader applies it to SelectorSet, EditedSet and MaintSet, so a damaged
// byte can never make a program index past its sixteen sets.
constexpr int16_t ClampSet(int set) {
  return int16_t(set < 1 ? 1 : (set > kColourSetCount ? kColourSetCount : set));
}

// --- Reading and writing the whole file (config_load.cpp, config_save.cpp) ---

// Reads the file into `image` and fills `record` from it. The palettes are
// read only on the display classes that have them. The caller has checked
// that the file exists and how long it is; a failing read throws FatalError.
void LoadConfig(const std::string& path, ConfigImage& image, ConfigRecord& record, bool egaFlag,
                bool vgaFlag);
// The field-by-field part of LoadConfig.
void FillConfigRecord(const ConfigImage& image, ConfigRecord& record, bool egaFlag, bool vgaFlag);

// Writes every field of `record` into `image` and replaces the file safely
// (safefile.h), keeping the previous one as the backup (ConfigBackupName).
// Throws FatalError when a step fails; the file is then unchanged.
void SaveConfig(const std::string& path, ConfigImage& image, const ConfigRecord& record,
                bool egaFlag, bool vgaFlag);
// The same, with a failure as the result: the file is then unchanged.
FileResult TrySaveConfig(const std::string& path, ConfigImage& image, const ConfigRecord& record,
                         bool egaFlag, bool vgaFlag);
// The image as the bytes of a file.
std::string ConfigImageBytes(const ConfigImage& image);
// The field-by-field part of SaveConfig. SelectorRows, the palette bytes the
// display class does not cover and the reserved bytes keep their values.
void StoreConfigRecord(ConfigImage& image, const ConfigRecord& record, bool egaFlag, bool vgaFlag);
// The path with the extension of its file name replaced by "BAK" (added
// when the name has none); full stops in directory names are left alone.
std::string ConfigBackupName(const std::string& path);

// A complete image of `record` (all palettes, SelectorRows included,
// reserved bytes zero), for building the package's file.
ConfigImage NewConfigImage(const ConfigRecord& record);
// Creates or replaces the file with `image` safely, without a backup.
// Throws FatalError.
void WriteConfigImage(const std::string& path, const ConfigImage& image);

// --- Factory values (cfgfactory.cpp) ---

// The factory colour items for all sixteen sets and, when `withPalettes`,
// the factory EGA and DAC palettes; also the mouse options' factory values.
// The configuration program puts these in place before reading the file.
void FactoryConfig(ConfigRecord& record, bool withPalettes = true);
// The settings the package ships with: the factory values plus our choices
// for every other field (see docs/data.md).
void PackageConfig(ConfigRecord& record);

// --- Write-back of single fields by the selector and the maintenance
// program (cfgfield.cpp). The fields are gathered, then put into the file
// as it is on disk at that moment, in one safe replacement (safefile.h,
// without a backup): every other byte stays as it is, a file the user may
// not write is refused, and a failure leaves the file whole and as it was. ---

class ConfigUpdate {
 public:
  void Field(int position, std::string_view bytes);
  void SoundEffects(bool on);
  void TunePlayer(bool on);
  void SelectorSet(int set);
  void LastTagFile(const std::string& name);
  void LastTagline(const std::string& tagline);
  void StolenTagsSize(int32_t size);
  void SelectorRows(int rows);
  void FrameFileName(const std::string& baseName);
  void TuneFileName(const std::string& baseName);
  void MaintSet(int set);
  bool Empty() const { return fields_.empty(); }
  // Writes the gathered fields into the existing file at `path`; nothing
  // is written when there are none.
  FileResult WriteTo(const std::string& path) const;

 private:
  std::vector<std::pair<int, std::string>> fields_;  // 1-based position, bytes
};

// One field at a time, as above; a failure throws FatalError.
void UpdateConfigField(const std::string& path, int position, std::string_view bytes);
void UpdateSoundEffects(const std::string& path, bool on);
void UpdateTunePlayer(const std::string& path, bool on);
void UpdateSelectorSet(const std::string& path, int set);
void UpdateLastTagFile(const std::string& path, const std::string& name);
void UpdateLastTagline(const std::string& path, const std::string& tagline);
void UpdateStolenTagsSize(const std::string& path, int32_t size);
void UpdateSelectorRows(const std::string& path, int rows);
void UpdateFrameFileName(const std::string& path, const std::string& baseName);
void UpdateTuneFileName(const std::string& path, const std::string& baseName);
void UpdateMaintSet(const std::string& path, int set);

}  // namespace ql3
