// ql3cfg's colour editor, palette editor and galleries end to end: keys and
// clicks in, the preview on the screen and QL30.CFG bytes out.
#include <array>

#include "config_fixture.h"
#include "gallerysource.h"
#include "strutil.h"

namespace ql3::testing {
namespace {

using CfgColours = CfgHome;

constexpr int kSet1 = 66;  // position of set 1's first colour byte
constexpr int kSet1Ega = kSet1 + 15;
constexpr int kSet1Dac = kSet1 + 31;
const char kQuestion[] = "Crayola parameters have changed.  Save them (Y/N)?";
constexpr ShiftState kShift{true, false, false, false};

void Downs(RecordingBackend* hb, int n) {
  for (int i = 0; i < n; ++i) hb->Key(key::kDown);
}

// A gallery file from a small source: every item `attr`, the given styles.
std::string GalleryFile(int attr, const std::string& styles) {
  std::string src = "title Test Set\n";
  for (const char* item : kGalleryItemKeys)
    src += std::string(item) + " " + std::to_string(attr & 15) + " on " +
           std::to_string(attr >> 4) + "\n";
  src += "dac 1 10 20 30\n" + styles;
  std::string error;
  auto bytes = CompileGallery(src, &error);
  EXPECT_TRUE(bytes) << error;
  return bytes ? *bytes : std::string();
}

const char kStyles[] =
    "FrameStyle 3\nThumbChar 4\nTrackChar 250\nUpArrowChar 24\nDownArrowChar 25\nPointerChar 3\n";

TEST_F(CfgColours, ForegroundStepRecoloursHotLettersAndPlusAsksBeforeTheNextSet) {
  WriteConfig();
  hb_->Keys("t");
  Downs(hb_, 2);         // item 3, the menu's hot letters
  hb_->Key(key::kTab);   // foreground column
  hb_->Key(key::kDown);  // 116 -> 117
  hb_->Keys("+y");
  hb_->Key(key::kEsc);  // set 2 is unchanged: no question
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(hb_->LastShown(
      [](const Screen& s) { return s.Get(6, 47).attr == 117 && s.Get(6, 68).attr == 117; }));
  EXPECT_TRUE(Showed(25, kQuestion));
  EXPECT_EQ(CfgByte(kSet1 + 2), 117);
  EXPECT_EQ(CfgByte(kPosEditedSet), 2);
}

TEST_F(CfgColours, NoPutsTheSetBackAndEscWithoutChangeAsksNothing) {
  WriteConfig();
  const std::string before = ReadRaw("QL30.CFG");
  hb_->Keys("t");
  hb_->Key(key::kTab);
  hb_->Key(key::kTab);  // background column
  hb_->Key(key::kEnd);  // window colour 31 -> 0xF0 | 15
  hb_->Key(key::kEsc);
  hb_->Keys("n");
  hb_->Keys("t");
  hb_->Key(' ');  // item 1 has no styles
  hb_->Key(key::kEsc);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);
}

struct StyleCase {
  const char* what;
  int item;
  bool shift;
  std::array<int, 7> before;  // styles 1..6 (index 0 unused)
  int style, want;            // the style that changes and its new value
  int style2 = 0, want2 = 0;
};

TEST_F(CfgColours, SpaceCyclesTheStyleLists) {
  const StyleCase cases[] = {
      {"arrows wrap forward",
       9,
       false,
       {0, 2, 2, 176, 71, 82, 0},
       kUpArrowChar,
       24,
       kDownArrowChar,
       25},
      {"arrows wrap backward",
       9,
       true,
       {0, 2, 2, 176, 24, 25, 0},
       kUpArrowChar,
       71,
       kDownArrowChar,
       82},
      {"arrow pair found by its up arrow",
       9,
       false,
       {0, 2, 2, 176, 43, 99, 0},
       kUpArrowChar,
       85,
       kDownArrowChar,
       68},
      {"pointer not in the list starts at choice 1",
       15,
       false,
       {0, 2, 2, 176, 24, 25, 200},
       kPointerChar,
       0},
      {"frame 10 wraps to 0", 4, false, {0, 10, 2, 176, 24, 25, 0}, kFrameStyle, 0},
      {"frame out of range backward gives the last",
       4,
       true,
       {0, 77, 2, 176, 24, 25, 0},
       kFrameStyle,
       10},
      {"track", 10, false, {0, 2, 2, 12, 24, 25, 0}, kTrackChar, 176},
      {"thumb backward", 11, true, {0, 2, 1, 176, 24, 25, 0}, kThumbChar, 29},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshHome();
    for (int i = 1; i <= kStyleCount; ++i) cfg_.Styles[1][size_t(i)] = int16_t(c.before[size_t(i)]);
    WriteConfig();
    hb_->Keys("t");
    Downs(hb_, c.item - 1);
    hb_->Key(' ', c.shift ? kShift : ShiftState{});
    hb_->Key(key::kEnter);
    hb_->Key(key::kEsc);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(CfgByte(kPosStyles + c.style - 1), c.want);
    if (c.style2 != 0) {
      EXPECT_EQ(CfgByte(kPosStyles + c.style2 - 1), c.want2);
    }
  }
}

TEST_F(CfgColours, ClicksSelectItemsThroughThePreviewAndActAsKeys) {
  WriteConfig();
  hb_->Keys("t");
  hb_->Click(6, 60);       // a hot letter of the preview: item 3
  hb_->Click(4, 40);       // row 4: focus the foreground column
  hb_->Click(6 + 14, 32);  // foreground 14
  hb_->Click(25, 54);      // Enter
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(CfgByte(kSet1 + 2), 0x70 | 14);
}

TEST_F(CfgColours, PaletteEditorStepsRedAndEscPutsItBack) {
  WriteConfig();
  hb_->Keys("tp");
  hb_->Key(key::kRight);  // colour 1
  hb_->Keys("+");
  hb_->Key(key::kEnter);
  hb_->Keys("p");
  hb_->Key(key::kLeft);  // colour 0
  hb_->Keys("b+");
  hb_->Key(key::kEsc);
  hb_->Key(key::kEsc);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  // Esc in the palette editor restores the palette the set had when work on
  // it began, so both steps are gone and nothing was asked.
  EXPECT_EQ(CfgByte(kSet1Dac + 3), 0);
  EXPECT_EQ(CfgByte(kSet1Dac + 2), 0);
  EXPECT_FALSE(Showed(25, kQuestion));
}

TEST_F(CfgColours, PaletteStepKeptWithEnterIsSavedAfterYes) {
  WriteConfig();
  hb_->Keys("tp");
  hb_->Key(key::kRight);
  hb_->Keys("+");
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  hb_->Keys("y");
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(CfgByte(kSet1Dac + 3), 1);   // red of colour 1: 0 -> 1
  EXPECT_EQ(CfgByte(kSet1Dac + 5), 42);  // its blue unchanged
}

// A held step button steps at once, then once a pause while held: 128 ms
// as set, or down to 4 ms after Ctrl+clicks halve it (each a step), which
// is shorter than a timer tick and still kept.
TEST_F(CfgColours, HeldStepButtonRepeatsAtItsPauseUntilReleased) {
  struct HoldCase {
    const char* what;
    int ctrlClicks;
    int holdMs;
    int min, max;  // red of colour 0 afterwards
  } cases[] = {
      {"the set pause, held about 0.3 s", 0, 330, 2, 4},
      {"halved five times to 4 ms, held 100 ms", 5, 100, 28, 33},
  };
  constexpr ShiftState kCtrlOnly{false, true, false, false};
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshHome();
    WriteConfig();
    hb_->Keys("tp");
    hb_->Wait(10);  // the menu's pause after a letter
    for (int i = 0; i < c.ctrlClicks; ++i) {
      hb_->Press(19, 14, kButtonLeft, kCtrlOnly);  // red's up button
      hb_->WaitMs(2);
      hb_->Release(19, 14);
      hb_->Wait(2);
    }
    hb_->Press(19, 14, kButtonLeft);
    hb_->WaitMs(c.holdMs);
    hb_->Release(19, 14);
    hb_->Key(key::kEnter);
    hb_->Key(key::kEsc);
    hb_->Keys("y");
    hb_->Key(key::kEsc);
    EXPECT_EQ(Run(), 0);
    EXPECT_GE(CfgByte(kSet1Dac), c.min);
    EXPECT_LE(CfgByte(kSet1Dac), c.max);
  }
}

TEST_F(CfgColours, AnotherSetGivesTheFocusBackToTheItemList) {
  WriteConfig();
  const std::string before = ReadRaw("QL30.CFG");
  hb_->Keys("t");
  for (int k : {int('+'), int('-'), key::AltLetter('J')}) {
    hb_->Key(key::kTab);  // the Fg box
    hb_->Key(k);          // another set
    hb_->Key(key::kUp);   // the last item, not a colour of item 1
  }
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(con_->ReadChar(5, 7), 201);  // the item list's double frame
  EXPECT_NE(con_->ReadChar(5, 31), 201);
  hb_->Keys("t");
  hb_->Key(key::kTab);
  hb_->Keys("+");
  hb_->Key(key::kUp);
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  const std::string after = ReadRaw("QL30.CFG");
  for (int set = 1; set <= kColourSetCount; ++set) {
    const size_t at = size_t(ColourSetPos(set) - 1);
    EXPECT_EQ(after.substr(at, kColourItemCount), before.substr(at, kColourItemCount)) << set;
  }
}

TEST_F(CfgColours, AWindowColourOf255ShowsInThePreview) {
  cfg_.Colors[1][kWindowColor] = 255;
  WriteConfig();
  hb_->Keys("t");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(con_->ReadAttr(7, 46), 255);
  EXPECT_EQ(con_->ReadAttr(20, 73), 255);
}

TEST_F(CfgColours, EgaLevelsComeFromThePaletteBitsAndWrap) {
  WriteConfig();
  hb_->Keys("tp");
  for (int i = 0; i < 6; ++i) hb_->Key(key::kRight);  // colour 6: value 20 = red 2, green 1
  hb_->Keys("+");                                     // red 3: 36 | 16
  hb_->Key(key::kRight);                              // colour 7: value 7, red 2
  hb_->Keys("++");                                    // red 3, then wraps to 0
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  hb_->Keys("y");
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run({"/EGA"}), 0);
  EXPECT_EQ(CfgByte(kSet1Ega + 6), 52);
  EXPECT_EQ(CfgByte(kSet1Ega + 7), 3);
}

struct IntensityCase {
  const char* what;
  std::array<int, 3> before;
  char key;
  bool shift;
  std::array<int, 3> after;
  const char* message;
};

TEST_F(CfgColours, IntensityStepsStayInRange) {
  const IntensityCase cases[] = {
      {"a level at 1 refuses down", {1, 5, 0}, '-', false, {1, 5, 0}, "Minimum"},
      {"lit levels go down", {2, 5, 0}, '-', false, {1, 4, 0}, "       "},
      {"shift would take 0 below range", {2, 5, 0}, '-', true, {2, 5, 0}, "Minimum"},
      {"shift lifts every level", {2, 5, 0}, '+', true, {3, 6, 1}, "       "},
      {"a level at the top refuses up", {63, 5, 0}, '+', false, {63, 5, 0}, "Maximum"},
  };
  for (const IntensityCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshHome();
    for (int k = 0; k < 3; ++k) cfg_.DacPalette[1][1][size_t(k + 1)] = int16_t(c.before[size_t(k)]);
    WriteConfig();
    hb_->Keys("tp");
    hb_->Key(key::kRight);
    hb_->Keys("i");
    hb_->Key(c.key, c.shift ? kShift : ShiftState{});
    hb_->Key(key::kEnter);
    hb_->Key(key::kEsc);
    hb_->Keys("y");
    hb_->Key(key::kEsc);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Showed(23, c.message));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CfgByte(kSet1Dac + 3 + k), c.after[size_t(k)]);
  }
}

TEST_F(CfgColours, GalleryListsTheShippedSets) {
  WriteConfig();
  CopyPackageFile("NITSET7.GAL");
  CopyPackageFile("PAPSET7.GAL");
  CopyPackageFile("NITSET5.GAL");  // made for EGA screens: not listed
  hb_->Keys("tg");
  Run();
  EXPECT_EQ(RowText(8, 7, 30), "Midnight Harbour (dark)       ");
  EXPECT_EQ(RowText(9, 7, 30), "Paper and Ink (light)         ");
  EXPECT_EQ(RowText(10, 7, 30), std::string(30, '\xCD'));  // the frame: two files, two rows
}

TEST_F(CfgColours, LoadedGalleryIsKeptWithoutAsking) {
  WriteConfig();
  WriteRaw("TSTSET7.GAL", GalleryFile(0x4E, kStyles));
  hb_->Keys("tg");
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);  // the gallery
  hb_->Key(key::kEsc);  // the colour editor: nothing to ask
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(Showed(25, kQuestion));
  for (int i = 0; i < kColourItemCount; ++i) EXPECT_EQ(CfgByte(kSet1 + i), 0x4E);
  EXPECT_EQ(CfgByte(kSet1Dac + 3), 10);
  EXPECT_EQ(CfgByte(kPosStyles), 3);
  EXPECT_EQ(CfgByte(kPosStyles + 5), 3);
}

TEST_F(CfgColours, RestoreUndoesALoadedGallery) {
  WriteConfig();
  const std::string before = ReadRaw("QL30.CFG");
  WriteRaw("TSTSET7.GAL", GalleryFile(0x4E, kStyles));
  hb_->Keys("tg");
  hb_->Key(key::kEnter);
  hb_->Keys("r");
  hb_->Key(key::kEsc);
  hb_->Key(key::kEsc);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);
}

TEST_F(CfgColours, GalleryFilesOfTheWrongLengthChangeNothing) {
  for (size_t length : {size_t(0), size_t(115), size_t(117)}) {
    SCOPED_TRACE(length);
    FreshHome();
    WriteConfig();
    const std::string before = ReadRaw("QL30.CFG");
    WriteRaw("BADSET7.GAL", GalleryFile(0x4E, kStyles).substr(0, std::min(length, size_t(116))) +
                                std::string(length > 116 ? length - 116 : 0, 'x'));
    hb_->Keys("tg");
    hb_->Key(key::kEnter);  // the tone and the notice; the gallery closes
    hb_->Key(key::kEnter);  // past the notice
    hb_->Key(key::kEsc);    // the colour editor
    hb_->Key(key::kEsc);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ReadRaw("QL30.CFG"), before);
    // Not a tone alone, inaudible with the sound off: the file is named.
    EXPECT_TRUE(Showed(25, "BADSET7.GAL is not a gallery file.  Press any key..."));
  }
}

TEST_F(CfgColours, GalleryFilesOfTheSameTitleAreListedByName) {
  WriteConfig();
  WriteRaw("AAASET7.GAL", GalleryFile(0x1E, kStyles));
  WriteRaw("BBBSET7.GAL", GalleryFile(0x2E, kStyles));
  WriteRaw("CCCSET7.GAL", PadTo("Other", 30) + GalleryFile(0x3E, kStyles).substr(30));
  hb_->Keys("tg");
  EXPECT_EQ(Run(), -1);
  const std::string rows = RowText(8, 7, 30) + "|" + RowText(9, 7, 30) + "|" + RowText(10, 7, 30);
  EXPECT_EQ(rows, PadTo("Test Set (AAASET7.GAL)", 30) + "|" + PadTo("Test Set (BBBSET7.GAL)", 30) +
                      "|" + PadTo("Other", 30));
}

TEST_F(CfgColours, ManyGalleryFilesScroll) {
  WriteConfig();
  for (int i = 0; i < 20; ++i) {
    std::string name = "G" + std::string(1, char('A' + i)) + "XSET7.GAL";
    WriteRaw(name, GalleryFile(i, kStyles));
  }
  hb_->Keys("tg");
  hb_->Key(key::kCtrlEnd);  // the last file
  Run();
  // 13 rows on a 25-row screen; the last file is on the last one.
  EXPECT_NE(RowText(20, 7, 30), std::string(30, ' '));
  EXPECT_EQ(RowText(21, 7, 30).find_first_not_of(" \xCD"), std::string::npos);
  EXPECT_EQ(con_->ReadChar(19, 37), cfg_.Styles[1][kThumbChar]);  // the thumb at the track's end
}

TEST_F(CfgColours, NoGalleryFilesGiveTheNoticeOnce) {
  WriteConfig();
  fs::create_directory(Path("DIRSET7.GAL"));  // a directory is no gallery file
  hb_->Keys("tg");
  hb_->Key(key::kEnter);  // ends the notice
  hb_->Keys("g");         // at once back
  hb_->Key(key::kEsc);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Showed(25, "No matching gallery files found.  Press any key..."));
}

TEST_F(CfgColours, CgaHasNoPaletteEditorAndItsOwnGalleries) {
  WriteConfig();
  WriteRaw("TSTSET3.GAL", GalleryFile(0x1E, kStyles));
  hb_->Keys("tpg");
  Run({"/CGA"});
  EXPECT_EQ(RowText(8, 7, 9), "Test Set ");
  EXPECT_FALSE(hb_->Saw("Palette Editor", 1));
}

TEST_F(CfgColours, OutOfRangeBytesNeverBreakTheEditor) {
  for (int i = 1; i <= kColourItemCount; ++i) cfg_.Colors[1][size_t(i)] = 255;
  for (int i = 1; i <= kStyleCount; ++i) cfg_.Styles[1][size_t(i)] = 255;
  for (int e = 0; e < 16; ++e) cfg_.EgaPalette[1][size_t(e)] = 255;
  cfg_.EditedSet = 200;
  WriteConfig();
  const std::string before = ReadRaw("QL30.CFG");
  hb_->Keys("t");
  hb_->Key(key::kEnd);
  hb_->Key(' ');  // pointer 255 -> choice 1
  hb_->Keys("p");
  hb_->Key(key::kEsc);
  hb_->Key(key::kEsc);
  hb_->Keys("n");
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(0, kPosEditedSet - 1), before.substr(0, kPosEditedSet - 1));
}

}  // namespace
}  // namespace ql3::testing
