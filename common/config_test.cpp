/*
 * Tests for reading and writing the fixed-size configuration image. The ConfigFile fixture gives
 * each test a scratch directory and helpers that write and read raw bytes without going through
 * the code under test. Most tests follow one path: write bytes, call LoadConfig to fill an image
 * and a record, change the record, call SaveConfig with that same image, then compare the file's
 * bytes or reload it. The same image is passed back so that the bytes the record does not carry
 * keep the value they had in the file. Other tests cover backup naming, failed writes, in-place
 * updates and set-number clamping.
 */
#include "config.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "fatal.h"
#include "file_limit.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

namespace fs = std::filesystem;

// A scratch directory; `suffix` lets a test put a full stop in its name.
class ConfigFile : public ::testing::Test {
 protected:
  // Points dir_ at a subdirectory so CfgPath and the directory listings follow it; call it before
  // the test first uses CfgPath.
  std::string UseDirectory(const std::string& name) {
    dir_ = root_ / name;
    fs::create_directories(dir_);
    return dir_.string();
  }
  // dir_ starts equal to root_, so without UseDirectory the file sits directly in the temporary
  // root.
  std::string CfgPath() const { return (dir_ / "QL30.CFG").string(); }

  // Writes straight to disk, bypassing the save path, so the test controls every byte; an existing
  // file is truncated.
  static void WriteBytes(const std::string& path, const ConfigImage& image) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  }
  // Reads the whole file, so a change in its length also fails the byte comparisons.
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string AsString(const ConfigImage& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
  }
  // Random bytes everywhere, with valid colour-set numbers.
  static ConfigImage RandomImage(unsigned seed) {
    std::mt19937 gen(seed);
    ConfigImage image;
    for (auto& b : image) b = uint8_t(gen());
    // Set numbers are drawn as 1 + gen() % 16, giving 1 to 16 (a draw of 31 gives 16), so clamping
    // on load never changes them and untouched saves can be compared byte for byte.
    for (int pos : {kPosSelectorSet, kPosEditedSet, kPosMaintSet}) image[size_t(pos - 1)] = uint8_t(1 + gen() % 16);
    return image;
  }

  // tmp_ is declared before root_ and dir_, so it is constructed first and root_ can read
  // tmp_.Root() during initialisation.
  testing::TempDir tmp_;
  fs::path root_{tmp_.Root()}, dir_{root_};
};

// pos is 1-based like the writer's positions, so pos 1 writes image[0].
void Put(ConfigImage& image, int pos, const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) image[size_t(pos - 1) + i] = uint8_t(bytes[i]);
}

// Every field gets a distinct, nonzero value at its own position, so reading any field from the
// wrong offset or with the wrong width changes an expectation.
TEST_F(ConfigFile, ReaderTakesEachFieldFromItsPosition) {
  ConfigImage image{};
  image[0] = 1;
  image[11] = 7;  // SpareParam
  Put(image, kPosTagDirectory, std::string("  /tags/my dir") + std::string(39, ' '));
  image[size_t(ColourSetPos(2) - 1)] = 45;                         // set 2, WindowColor
  image[size_t(ColourSetPos(16) + 14 - 1)] = 99;                   // set 16, PointerColor
  image[size_t(ColourSetPos(3) + 15 - 1)] = 20;                    // set 3, EGA entry 0
  image[size_t(ColourSetPos(16) + 30 - 1)] = 63;                   // set 16, EGA entry 15
  image[size_t(ColourSetPos(1) + 31 - 1)] = 11;                    // set 1, entry 0 red
  image[size_t(ColourSetPos(1) + 35 - 1)] = 12;                    // set 1, entry 1 green
  image[size_t(ColourSetPos(16) + 78 - 1)] = 13;                   // set 16, entry 15 blue
  image[kPosMouseOptions + 6 - 1] = 200;                           // ConfigPointerChar
  image[kPosStyles - 1] = 3;                                       // set 1 FrameStyle
  image[kPosStyles + 6 * 15 + 5 - 1] = 219;                        // set 16 PointerChar
  image[kPosSelectorSet - 1] = 5;
  image[kPosEditedSet - 1] = 6;
  Put(image, kPosLastTagFile, "FUN.TAG     ");
  Put(image, kPosSpareWord, "\xFE\xFF");                           // -2
  Put(image, kPosLastTagline, std::string("Last one") + std::string(42, ' '));
  // Stored low byte first: 0x10 + 0x27 * 256 = 16 + 9984 = 10000.
  Put(image, kPosStolenTagsSize, std::string("\x10\x27\x00\x00", 4));  // 10000
  image[kPosSelectorRows - 1] = 50;
  Put(image, kPosFrameFileName, "ARROWS  ");
  Put(image, kPosTuneFileName, "XMAS    ");
  image[kPosMaintSet - 1] = 9;
  WriteBytes(CfgPath(), image);

  ConfigImage read{};
  ConfigRecord r;
  // With the VGA flag on, the test expects the DAC entries to be read as well as the colours.
  LoadConfig(CfgPath(), read, r, false, true);
  // The loader must keep the file's exact bytes in the image, because saving later overwrites only
  // the fields that come from the record.
  EXPECT_EQ(read, image);
  EXPECT_EQ(r.ProgramParams[kSoundEffects], 1);
  EXPECT_EQ(r.ProgramParams[kSpareParam], 7);
  EXPECT_EQ(r.TagDirectory, "  /tags/my dir");  // leading blanks kept, trailing removed
  EXPECT_EQ(r.Colors[2][kWindowColor], 45);
  EXPECT_EQ(r.Colors[16][kPointerColor], 99);
  EXPECT_EQ(r.EgaPalette[3][0], 20);
  EXPECT_EQ(r.EgaPalette[16][15], 63);
  EXPECT_EQ(r.DacPalette[1][0][kRed], 11);
  EXPECT_EQ(r.DacPalette[1][1][kGreen], 12);
  EXPECT_EQ(r.DacPalette[16][15][kBlue], 13);
  EXPECT_EQ(r.MouseOptions[kConfigPointerChar], 200);
  EXPECT_EQ(r.Styles[1][kFrameStyle], 3);
  EXPECT_EQ(r.Styles[16][kPointerChar], 219);
  EXPECT_EQ(r.SelectorSet, 5);
  EXPECT_EQ(r.EditedSet, 6);
  EXPECT_EQ(r.LastTagFile.Trimmed(), "FUN.TAG");
  EXPECT_EQ(r.SpareWord, -2);
  EXPECT_EQ(r.LastTagline.Trimmed(), "Last one");
  EXPECT_EQ(r.StolenTagsSize, 10000);
  EXPECT_EQ(r.SelectorRows, 50);
  EXPECT_EQ(r.FrameFileName.Trimmed(), "ARROWS");
  EXPECT_EQ(r.TuneFileName.Trimmed(), "XMAS");
  EXPECT_EQ(r.MaintSet, 9);
}

TEST_F(ConfigFile, SavingAnUnchangedRecordRewritesTheSameBytes) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const ConfigImage original = RandomImage(seed);
    WriteBytes(CfgPath(), original);
    ConfigImage image{};
    ConfigRecord r;
    LoadConfig(CfgPath(), image, r, false, true);
    // The loaded image is passed back, so SelectorRows (which StoreConfigRecord never writes) and
    // any other byte outside the record's fields stay as they were.
    SaveConfig(CfgPath(), image, r, false, true);
    EXPECT_EQ(ReadBytes(CfgPath()), AsString(original)) << "seed " << seed;
  }
}

TEST_F(ConfigFile, EditedFieldsSurviveSaveAndLoad) {
  WriteBytes(CfgPath(), RandomImage(7));
  ConfigImage image{};
  ConfigRecord r;
  LoadConfig(CfgPath(), image, r, false, true);
  r.ProgramParams[kTunePlayer] = 1;
  r.TagDirectory = std::string(60, 'd');  // cut to 53
  r.Colors[9][kBarColor] = 112;
  r.EgaPalette[4][7] = 56;
  r.DacPalette[12][3][kGreen] = 33;
  r.MouseOptions[kDoubleClickTicks] = 16;
  r.Styles[2][kThumbChar] = 219;
  r.EditedSet = 12;
  // Seventeen characters against a field twelve wide: PutText keeps the first twelve, giving
  // AVERYLONGNAM.
  r.LastTagFile = "AVERYLONGNAME.TAG";
  r.SpareWord = -300;
  r.LastTagline = "Hello";
  // Stored as four bytes through uint32_t; the record comparison at the end expects -5 to come
  // back.
  r.StolenTagsSize = -5;
  r.FrameFileName = "BOX";
  r.TuneFileName = "BACH";
  r.MaintSet = 3;
  // Picking a value different from the file's makes the check below fail if the whole-file writer
  // ever wrote the rows byte.
  const int16_t rowsInFile = r.SelectorRows;
  r.SelectorRows = int16_t(rowsInFile == 43 ? 50 : 43);  // never written by the whole-file writer
  SaveConfig(CfgPath(), image, r, false, true);

  ConfigImage again{};
  ConfigRecord back;
  LoadConfig(CfgPath(), again, back, false, true);
  EXPECT_EQ(back.TagDirectory, std::string(53, 'd'));
  EXPECT_EQ(back.LastTagFile.Text(), "AVERYLONGNAM");
  EXPECT_EQ(back.SelectorRows, rowsInFile);
  // These two fields are expected to differ, so they are copied across and the full record
  // comparison then covers every other field.
  r.TagDirectory = back.TagDirectory;
  r.SelectorRows = rowsInFile;
  EXPECT_EQ(back, r);
}

// Both cases have vga off, so DAC bytes must never be written; EGA bytes are written only when ega
// is on, as StoreColourSets writes them for ega or vga.
TEST_F(ConfigFile, PaletteBytesOutsideTheDisplayClassAreLeftAlone) {
  const ConfigImage original = RandomImage(11);
  struct Case {
    bool ega, vga, egaWritten, dacWritten;
  };
  for (Case c : {Case{false, false, false, false}, Case{true, false, true, false}}) {
    WriteBytes(CfgPath(), original);
    ConfigImage image{};
    ConfigRecord r;
    // Set before loading, to show whether the loader touches the EGA palette for this display
    // class.
    r.EgaPalette[1][5] = 77;  // not read on a display without palettes
    LoadConfig(CfgPath(), image, r, c.ega, c.vga);
    EXPECT_EQ(r.EgaPalette[1][5], c.egaWritten ? original[size_t(ColourSetPos(1) + 15 + 5 - 1)] : 77);
    // The DAC is not read without the VGA flag, so it keeps its default value of 0.
    EXPECT_EQ(r.DacPalette[1][0][kRed], 0);
    // A per-set tag colour checks that every set's colours are written at that set's own offset,
    // whatever the palette flags.
    for (int k = 1; k <= kColourSetCount; ++k) {
      r.Colors[k][kTagColor] = int16_t(k);
      for (int j = 0; j < kPaletteEntries; ++j) {
        r.EgaPalette[k][j] = 1;
        for (int cc = kRed; cc <= kBlue; ++cc) r.DacPalette[k][j][cc] = 2;
      }
    }
    SaveConfig(CfgPath(), image, r, c.ega, c.vga);
    const std::string saved = ReadBytes(CfgPath());
    for (int k = 1; k <= kColourSetCount; ++k) {
      const size_t b = size_t(ColourSetPos(k) - 1);
      EXPECT_EQ(uint8_t(saved[b + kTagColor - 1]), k);
      // Bytes b+15 to b+30 are the sixteen EGA entries; they equal all 0x01 exactly when EGA
      // writing is expected.
      EXPECT_EQ(saved.substr(b + 15, 16) == std::string(16, '\x01'), c.egaWritten);
      // Bytes b+31 onward are 16 entries times 3 DAC bytes = 48, which must match the original
      // file.
      EXPECT_EQ(saved.substr(b + 31, 48), AsString(original).substr(b + 31, 48));
      if (!c.egaWritten) {
        EXPECT_EQ(saved.substr(b + 15, 16), AsString(original).substr(b + 15, 16));
      }
    }
  }
}

// The directory name contains a full stop, to check that the backup name replaces the extension of
// the file name only.
TEST_F(ConfigFile, SavingTwiceKeepsOneBackupOfTheSettingsBeforeTheSecondSave) {
  UseDirectory("QL.3");  // a full stop in the directory name
  WriteBytes(CfgPath(), RandomImage(3));
  ConfigImage image{};
  ConfigRecord r;
  LoadConfig(CfgPath(), image, r, false, true);
  r.ProgramParams[kWrapLists] = 0;
  SaveConfig(CfgPath(), image, r, false, true);
  const std::string afterFirst = ReadBytes(CfgPath());
  r.ProgramParams[kWrapLists] = 1;
  SaveConfig(CfgPath(), image, r, false, true);

  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // Exactly two names means no temporary file is left behind and the backup went to QL30.BAK.
  EXPECT_EQ(names, (std::vector<std::string>{"QL30.BAK", "QL30.CFG"}));
  EXPECT_EQ(ReadBytes((dir_ / "QL30.BAK").string()), afterFirst);
  EXPECT_EQ(ReadBytes(CfgPath())[kWrapLists - 1], 1);
  // The root must hold only QL.3, so nothing is written beside the directory either.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);  // only QL.3
}

// A full stop before the last slash is ignored, and a name without any extension gets ".BAK"
// appended.
TEST(ConfigBackupName, ReplacesTheExtensionOfTheFileNameOnly) {
  EXPECT_EQ(ConfigBackupName("/home/me/QL30.CFG"), "/home/me/QL30.BAK");
  EXPECT_EQ(ConfigBackupName("/home/QL.3/QL30.CFG"), "/home/QL.3/QL30.BAK");
  EXPECT_EQ(ConfigBackupName("QL30.CFG"), "QL30.BAK");
  EXPECT_EQ(ConfigBackupName("/home/QL.3/QL30"), "/home/QL.3/QL30.BAK");
}

// The file is made to exceed a size limit, so the new copy cannot be written; the original must
// survive, and no backup may appear because the old file is turned into the backup only after the
// new one is complete.
TEST_F(ConfigFile, AFailedWriteLeavesTheFileAsItWas) {
  const ConfigImage original = RandomImage(5);
  WriteBytes(CfgPath(), original);
  ConfigImage image{};
  ConfigRecord r;
  LoadConfig(CfgPath(), image, r, false, true);
  r.ProgramParams[kSoundEffects] = 0;

  std::string message;
  try {
    // The limit object lives only inside the try block, so it is gone before the checks read the
    // files.
    testing::FileSizeLimit full(1000);  // below the file's length
    SaveConfig(CfgPath(), image, r, false, true);
  } catch (const FatalError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("QL30.CFG is unchanged"), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(CfgPath()), AsString(original));
  EXPECT_FALSE(fs::exists(dir_ / "QL30.BAK"));
}

// A missing file, a short file, a write to /dev/full (where writes always fail) and an update of a
// missing file must each throw FatalError.
TEST_F(ConfigFile, FailuresToOpenOrWriteAreFatal) {
  ConfigImage image{};
  ConfigRecord r;
  EXPECT_THROW(LoadConfig(CfgPath(), image, r, false, false), FatalError);  // missing
  std::ofstream(CfgPath()) << "short";
  EXPECT_THROW(LoadConfig(CfgPath(), image, r, false, false), FatalError);
  EXPECT_THROW(WriteConfigImage("/dev/full", image), FatalError);
  EXPECT_THROW(UpdateMaintSet((dir_ / "NOSUCH.CFG").string(), 2), FatalError);
  EXPECT_FALSE(fs::exists(dir_ / "NOSUCH.CFG"));  // an update never creates the file
}

TEST_F(ConfigFile, InPlaceUpdatesTouchOnlyTheirBytes) {
  struct Case {
    const char* what;
    void (*update)(const std::string&);
    int pos;
    std::string bytes;
  };
  // Worked bytes: 70000 = 0x00011170, giving 70 11 01 00 low byte first; -1 gives four 0xFF bytes;
  // 43 is 0x2B; names are cut or padded with blanks to eight or twelve bytes.
  const Case cases[] = {
      {"SoundEffects", [](const std::string& p) { UpdateSoundEffects(p, true); }, 1, "\x01"},
      {"TunePlayer", [](const std::string& p) { UpdateTunePlayer(p, false); }, 11, std::string(1, '\0')},
      {"SelectorSet", [](const std::string& p) { UpdateSelectorSet(p, 14); }, 1433, "\x0E"},
      {"LastTagFile cut", [](const std::string& p) { UpdateLastTagFile(p, "STOLENTAGS.TAG"); }, 1435,
       "STOLENTAGS.T"},
      {"LastTagFile padded", [](const std::string& p) { UpdateLastTagFile(p, "FUN.TAG"); }, 1435,
       "FUN.TAG     "},
      {"LastTagline", [](const std::string& p) { UpdateLastTagline(p, "Bye"); }, 1449,
       "Bye" + std::string(47, ' ')},
      {"StolenTagsSize", [](const std::string& p) { UpdateStolenTagsSize(p, 70000); }, 1499,
       std::string("\x70\x11\x01\x00", 4)},
      {"StolenTagsSize negative", [](const std::string& p) { UpdateStolenTagsSize(p, -1); }, 1499,
       "\xFF\xFF\xFF\xFF"},
      {"SelectorRows", [](const std::string& p) { UpdateSelectorRows(p, 43); }, 1503, "\x2B"},
      {"FrameFileName", [](const std::string& p) { UpdateFrameFileName(p, "ARROWS"); }, 1504, "ARROWS  "},
      {"TuneFileName", [](const std::string& p) { UpdateTuneFileName(p, "CHRISTMAS"); }, 1512, "CHRISTMA"},
      {"MaintSet", [](const std::string& p) { UpdateMaintSet(p, 16); }, 1520, "\x10"},
  };
  for (const Case& c : cases) {
    // The expected image is rebuilt from the same seed on each pass, so one case's write cannot
    // carry over into the next.
    ConfigImage expected = RandomImage(9);
    WriteBytes(CfgPath(), expected);
    c.update(CfgPath());
    Put(expected, c.pos, c.bytes);
    EXPECT_EQ(ReadBytes(CfgPath()), AsString(expected)) << c.what;
  }
}

// Out-of-range set numbers are clamped on load: 0 becomes 1, and 17 and 255 become 16.
TEST_F(ConfigFile, OutOfRangeSetNumbersAreClampedButKeptInTheFileUntilChanged) {
  ConfigImage original = RandomImage(4);
  original[kPosSelectorSet - 1] = 0;
  original[kPosEditedSet - 1] = 17;
  original[kPosMaintSet - 1] = 255;
  WriteBytes(CfgPath(), original);
  ConfigImage image{};
  ConfigRecord r;
  LoadConfig(CfgPath(), image, r, false, true);
  EXPECT_EQ(r.SelectorSet, 1);
  EXPECT_EQ(r.EditedSet, 16);
  EXPECT_EQ(r.MaintSet, 16);

  // PutSet writes only when ClampSet of the file's byte differs from the record's value; here
  // ClampSet(0) = 1 matches, so every byte stays.
  SaveConfig(CfgPath(), image, r, false, true);
  EXPECT_EQ(ReadBytes(CfgPath()), AsString(original));
  // ClampSet(17) = 16 differs from 2, so only EditedSet is written, while the 0 and 255 bytes
  // stay.
  r.EditedSet = 2;
  SaveConfig(CfgPath(), image, r, false, true);
  const std::string saved = ReadBytes(CfgPath());
  EXPECT_EQ(saved[kPosSelectorSet - 1], 0);
  EXPECT_EQ(saved[kPosEditedSet - 1], 2);
  // Cast to uint8_t because char may be signed, which would make 255 read as -1.
  EXPECT_EQ(uint8_t(saved[kPosMaintSet - 1]), 255);
  EXPECT_EQ(ClampSet(-3), 1);
  EXPECT_EQ(ClampSet(16), 16);
}

// The shipped sets must keep the factory palettes and set-1 colours, and each set must differ from
// the one before it in colours, styles or DAC.
TEST_F(ConfigFile, PackageSettingsStartFromTheFactorySet) {
  ConfigRecord factory;
  FactoryConfig(factory);
  ConfigRecord shipped;
  PackageConfig(shipped);
  EXPECT_EQ(shipped.Colors[1], factory.Colors[1]);
  EXPECT_EQ(shipped.EgaPalette, factory.EgaPalette);
  EXPECT_EQ(shipped.DacPalette[1], factory.DacPalette[1]);
  for (int k = 2; k <= kColourSetCount; ++k) {
    EXPECT_TRUE(shipped.Colors[k] != shipped.Colors[k - 1] || shipped.Styles[k] != shipped.Styles[k - 1] ||
                shipped.DacPalette[k] != shipped.DacPalette[k - 1])
        << "set " << k << " looks like set " << k - 1;
  }

  // NewConfigImage starts from a zeroed image, stores both palette kinds, and writes SelectorRows
  // and the three set bytes directly instead of through PutSet, so the reload must equal the
  // record.
  WriteConfigImage(CfgPath(), NewConfigImage(shipped));
  EXPECT_EQ(fs::file_size(CfgPath()), kConfigSize);
  ConfigImage image{};
  ConfigRecord back;
  LoadConfig(CfgPath(), image, back, false, true);
  EXPECT_EQ(back, shipped);

  ConfigRecord cga;
  // With false as the second argument, the test expects the same colours but entry 6 of set 1's
  // EGA palette at 0.
  FactoryConfig(cga, false);
  EXPECT_EQ(cga.Colors, factory.Colors);
  EXPECT_EQ(cga.EgaPalette[1][6], 0);
  EXPECT_EQ(factory.EgaPalette[16][6], 20);
  EXPECT_EQ(factory.DacPalette[7][6][kGreen], 21);
}

}  // namespace
}  // namespace ql3
