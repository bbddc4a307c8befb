// ql3cfg end to end: start-up messages, options, the logos and the main
// menu's way out.
#include "config_fixture.h"
#include "picsource.h"
#include "sysfile.h"

namespace ql3::testing {
namespace {

using CfgStart = CfgHome;

// The logo picture k of the home's logo file, rows 3-25 (rows 1-2 hold the menu).
bool ShowsLogo(Console& con, const std::string& lgo, int k) {
  // Each logo picture is 80 x 25 cells of two bytes, character then attribute, after one leading
  // byte of the file; only rows 3 to 25 are compared because the menu covers rows 1 and 2.
  for (int r = 3; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      // For k = 2, row 3, column 1: at = 1 + kScreenPictureBytes + (2 * 80) * 2 =
      // kScreenPictureBytes + 321.
      size_t at = 1 + kScreenPictureBytes * size_t(k - 1) + size_t((r - 1) * 80 + c - 1) * 2;
      if (con.ReadChar(r, c) != uint8_t(lgo[at]) || con.ReadAttr(r, c) != uint8_t(lgo[at + 1]))
        return false;
    }
  return true;
}

TEST_F(CfgStart, LogoUnderTheMenuThenEscWritesConfigAndBackup) {
  WriteConfig();
  const std::string before = ReadRaw("QL30.CFG");
  // -1 means the program was still running when the scripted keys ran out, so the screen is the
  // live main menu.
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(1, 1, 21), " PreFlight CheckList ");
  EXPECT_EQ(con_->ReadAttr(1, 2), 12);  // hot letter of the current item
  EXPECT_EQ(con_->ReadAttr(1, 3), 15);
  EXPECT_EQ(con_->ReadAttr(1, 23), 116);
  EXPECT_EQ(RowText(2, 1, 20), " Tell Chief how to s");
  EXPECT_TRUE(ShowsLogo(*con_, ReadRaw("QL3CFG.LGO"), 1));
  // Merely starting makes no backup; QL30.BAK appears only once the program leaves through Esc.
  EXPECT_FALSE(Has("QL30.BAK"));

  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  // Leaving copies the configuration as it was into QL30.BAK and, with no edits, writes QL30.CFG
  // back unchanged.
  EXPECT_EQ(ReadRaw("QL30.BAK"), before);
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);
}

TEST_F(CfgStart, LogoSteppingIsRememberedForTheNextStart) {
  WriteConfig();
  const std::string lgo = ReadRaw("QL3CFG.LGO");
  // Logos are counted from the bytes after the leading byte, so a trailing part shorter than a
  // whole picture is not counted.
  const int n = int((lgo.size() - 1) / kScreenPictureBytes);
  ASSERT_GE(n, 3);
  hb_->Keys("l");  // lower case picks Logo at once
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(ShowsLogo(*con_, lgo, 2));
  // The leading byte of QL3CFG.LGO stores the logo now shown, and the file is rewritten as soon as
  // the logo steps.
  EXPECT_EQ(uint8_t(ReadRaw("QL3CFG.LGO")[0]), 2);
  EXPECT_EQ(RowText(1, 59, 6), " Logo ");
  EXPECT_EQ(RowText(2, 1, 42), " Show Artiste's Logo Masterpiece number  3");

  // A second console with no scripted keys: it ends with ScriptExhausted, which is caught so the
  // logo it drew can be checked.
  Console again{std::make_unique<HeadlessBackend>()};
  try {
    RunConfig(again, {});
  } catch (const ScriptExhausted&) {
  }
  EXPECT_TRUE(ShowsLogo(again, lgo, 2));
}

TEST_F(CfgStart, StartLogoOutOfRangeIsTheFirstAndHelpWraps) {
  WriteConfig();
  std::string lgo = ReadRaw("QL3CFG.LGO").substr(0, 1 + 2 * kScreenPictureBytes);  // two logos
  // With two logos, 0, 255 and 3 all fall outside 1 to 2, and each of them starts on logo 1.
  for (int first : {0, 255, 3}) {
    lgo[0] = char(first);
    WriteRaw("QL3CFG.LGO", lgo);
    Console con{std::make_unique<HeadlessBackend>()};
    try {
      RunConfig(con, {});
    } catch (const ScriptExhausted&) {
    }
    EXPECT_TRUE(ShowsLogo(con, lgo, 1)) << "byte 1 = " << first;
  }
  // Byte 1 = 2 shows the last logo; Logo's help then offers logo 1.
  lgo[0] = 2;
  WriteRaw("QL3CFG.LGO", lgo);
  hb_->Key(key::kLeft);
  hb_->Key(key::kLeft);
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(ShowsLogo(*con_, lgo, 2));
  // Logo 2 is the last, so the next number offered in the help wraps round to 1.
  EXPECT_EQ(RowText(2, 1, 42), " Show Artiste's Logo Masterpiece number  1");
}

TEST_F(CfgStart, MissingAndDamagedFilesEndWithTheirMessages) {
  // No QL30.CFG anywhere.
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(RowText(2, 1, 52), "Unable to locate QL30.CFG file.  Program terminated.");

  WriteConfig();
  std::filesystem::remove(Path("QL3CFG.SCR"));
  std::filesystem::remove(Path("QL3CFG.LGO"));
  CfgFiles files;
  // LocateFiles gives one message line for each file that is missing or damaged, so a single call
  // reports both pictures.
  auto lines = LocateFiles(files);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "QL3CFG - " + dir_ + "/QL3CFG.SCR file not found");
  EXPECT_EQ(lines[1], "QL3CFG - " + dir_ + "/QL3CFG.LGO file not found");

  // 16000 bytes is four pictures of 80 x 25 x 2; the logo file needs one more byte than a picture,
  // so 4000 is too short and 4001 holds one logo.
  WriteRaw("QL3CFG.SCR", std::string(16000, ' '));
  WriteRaw("QL3CFG.LGO", std::string(4000, '\1'));  // shorter than one logo
  lines = LocateFiles(files);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("holds no logo picture"), std::string::npos);
  WriteRaw("QL3CFG.LGO", std::string(4001, '\1'));
  WriteRaw("QL3CFG.SCR", std::string(15999, ' '));
  lines = LocateFiles(files);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("fewer than four screen pictures"), std::string::npos);

  WriteRaw("QL3CFG.SCR", std::string(16000, ' '));
  for (size_t len : {1525u, 1527u}) {
    // Neither length is accepted, and the rejected file produces no backup.
    WriteRaw("QL30.CFG", std::string(len, '\0'));
    lines = LocateFiles(files);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Invalid QL30.CFG Configuration file");
  }
  EXPECT_FALSE(Has("QL30.BAK"));
}

TEST_F(CfgStart, OnlyAWholeCommandLineIsAnOption) {
  struct Case {
    std::vector<std::string> args;
    CfgOption want;
  };
  const Case cases[] = {{{"/bw"}, CfgOption::kBw},          {{" /Hib "}, CfgOption::kHib},
                        {{"/CGA"}, CfgOption::kCga},        {{"/ega"}, CfgOption::kEga},
                        {{"/BW", "/HIB"}, CfgOption::kNone}, {{"/BWX"}, CfgOption::kNone},
                        {{}, CfgOption::kNone}};
  // An option is a single argument, trimmed and compared without regard to case; two arguments or
  // extra letters give kNone.
  for (const Case& c : cases) EXPECT_EQ(ParseOption(c.args), c.want) << c.args.size();

  WriteConfig();
  EXPECT_EQ(Run({"/bw"}), -1);
  EXPECT_EQ(con_->ReadAttr(1, 3), 7);  // current item, monochrome
  EXPECT_EQ(con_->ReadAttr(1, 23), 127);
}

TEST_F(CfgStart, BothOptionsTogetherOrAColourlessTerminal) {
  WriteConfig();
  EXPECT_EQ(Run({"/BW", "/HIB"}), -1);
  EXPECT_EQ(con_->ReadAttr(1, 3), 15);  // the colour scheme
  EXPECT_FALSE(con_->Blinking());

  // A terminal without colour falls back to the monochrome attributes, just as /bw does.
  FreshConsole([](RecordingBackend& b) { b.SetColour(false); });
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(con_->ReadAttr(1, 3), 7);
}

TEST_F(CfgStart, MenuLettersClicksAndTheColourBox) {
  WriteConfig();
  // A letter that starts no item is ignored, so the click that follows is what opens the colour
  // editor.
  hb_->Keys("q");                 // no item starts with Q
  hb_->Click(1, 24);              // "The Crayola(tm) Box"
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(Showed(1, " The Crayola(tm) Box "));
  EXPECT_TRUE(hb_->LastShown([](const Screen& s) { return s.Get(1, 23).attr == 12; }));
  EXPECT_EQ(RowText(25, 2, 13), "Colour set 01");  // the colour editor is open
}

TEST_F(CfgStart, WithoutAMouseDisneyLandLeavesTheMenuAsItWas) {
  WriteConfig();
  hb_->SetMouse(false);
  hb_->Keys("d");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(1, 43, 16), " DisneyLand(tm) ");
  EXPECT_TRUE(ShowsLogo(*con_, ReadRaw("QL3CFG.LGO"), 1));
}

}  // namespace
}  // namespace ql3::testing
