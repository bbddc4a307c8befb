// Text on disk through the three programs: tag files read, edited and
// saved in their own encoding (code page 437 or UTF-8), characters code
// page 437 lacks kept through every save, names with accents, and a user's
// collections imported and exported.
#include <functional>

#include "config_fixture.h"
#include "import.h"
#include "lineends.h"
#include "locale_env.h"
#include "maint_fixture.h"
#include "ql3cfg.h"
#include "selector_fixture.h"
#include "strutil.h"
#include "transform.h"

namespace ql3::testing {
namespace {

// Each file holds a title, a line in its own characters and "Edit me",
// which the edits turn into "Xdit me" (the field starts in overwrite).
struct FileCase {
  const char* what;
  std::string before;
};
const FileCase kFiles[] = {
    {"code page 437, CR LF", "%Caf\x82s\r\nCaf\x82 cr\x8Ame for two\r\nEdit me\r\n"},
    {"UTF-8, LF", "%Cafés\nCafé crème for two\nEdit me\n"},
    {"UTF-8 with its mark, CR", "\xEF\xBB\xBF%Cafés\rCafé crème for two\rEdit me\r"},
    {"UTF-8 with a euro, CR LF", "%Prices\r\nPrice: 5 € a cup   \r\nEdit me\r\n"},
    {"UTF-8 with CJK, LF", "%Greetings\n日本 is Japan\nEdit me\n"},
    {"UTF-8 with a tab and a beta, LF", "%Odd\nstraβe\there\nEdit me\n"},
    {"not UTF-8: code page 437, CR", "%Box\r\xC3\xA9 is not \x82\rEdit me\r"},
};

std::string Edited(std::string bytes) {
  bytes.replace(bytes.find("Edit me"), 7, "Xdit me");
  return bytes;
}

class SelectorText : public SelectorHome {
 protected:
  // The selector with --stdout: what it would print.
  int RunToStdout(SelectorRun& run) {
    run.toStdout = true;
    return RunProgram(
        [&run](Console& con, const std::vector<std::string>& a) {
          return RunSelectorWith(con, a, run);
        },
        {});
  }
};

class MaintText : public MaintHome {};

TEST_F(SelectorText, EachFileIsSavedInItsOwnEncodingAndItsOtherLinesStayByteForByte) {
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.what);
    WriteConfig();
    WriteRaw("QL.TAG", c.before);
    hb_->Key(key::kDown);
    hb_->Keys("eX");
    hb_->Key(key::kEnter);
    hb_->Keys("q");
    Answer('y');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(hb_->Pending(), 0u);
    EXPECT_EQ(ReadRaw("QL.TAG"), Edited(c.before));
    EXPECT_EQ(ReadRaw("QL.BAG"), c.before);
  }
}

TEST_F(MaintText, EachFileIsSavedInItsOwnEncodingAndItsOtherLinesStayByteForByte) {
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteConfig();
    WriteRaw("A.TAG", c.before);
    hb_->Key(key::kDown);
    hb_->Keys("eX");
    hb_->Key(key::kEnter);
    Quit('Y');
    EXPECT_EQ(RunMaint(), 0);
    EXPECT_EQ(ReadRaw("A.TAG"), Edited(c.before));
  }
}

TEST_F(SelectorText, AUtf8TaglineShowsAndIsPrintedAsItIs) {
  WriteConfig();
  WriteRaw("QL.TAG", "%Cafés\nCafé crème\nPrice: 5 €\n");
  hb_->Key(key::kEnter);
  SelectorRun run;
  EXPECT_EQ(RunToStdout(run), 0);
  EXPECT_TRUE(hb_->Saw("Caf\x82 cr\x8Ame", 4));
  EXPECT_EQ(run.text, "Caf\x82 cr\x8Ame");  // printed as UTF-8 by main
  EXPECT_TRUE(run.fileBytes.empty());

  // The euro has no cell: the screen shows the stand-in, the pick keeps it.
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  SelectorRun euro;
  EXPECT_EQ(RunToStdout(euro), 0);
  EXPECT_EQ(euro.text, "Price: 5 \xB1");
  EXPECT_EQ(euro.fileBytes, "Price: 5 €");
}

TEST_F(SelectorText, ATaglineWithAStandInIsNoticedAndCannotBeEdited) {
  WriteConfig();
  const std::string file = "%Prices\r\nTea: 2\r\nPrice: 5 €\r\n";
  WriteRaw("QL.TAG", file);
  hb_->Key(key::kDown);
  hb_->Keys("e");  // refused
  hb_->Keys("d");  // a delete is the user's own choice: it goes
  Answer('y');
  hb_->Keys("q");
  Answer('y');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(StandInNotice("QL.TAG", 3)), 1);
  EXPECT_EQ(TimesShown(kNotEditableText), 1);
  EXPECT_EQ(ReadRaw("QL.TAG"), "%Prices\r\nTea: 2\r\n");

  // Two lines that differ but show alike: no save could tell them apart.
  WriteRaw("QL.TAG", "%Prices\r\n5 €\r\n5 ₹\r\n");
  hb_->Forget();
  hb_->Keys("e");
  hb_->Keys("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(AmbiguousNotice("QL.TAG")), 1);
  EXPECT_EQ(TimesShown(" Truncated or R/O file: cannot edit or insert tags "), 1);
  EXPECT_EQ(ReadRaw("QL.TAG"), "%Prices\r\n5 €\r\n5 ₹\r\n");
}

TEST_F(SelectorText, ACharacterTypedIntoAnAsciiFileIsWrittenAsTheLocaleWritesNewFiles) {
  // An ASCII file has nothing to tell: a character typed into it is
  // written the way the locale writes new files.
  for (const char* lang : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(lang);
    ScopedLocale locale(lang);
    WriteConfig();
    WriteRaw("QL.TAG", "%Plain\r\nTea\r\n");
    hb_->Keys("e");
    hb_->Key(key::kEnd);
    hb_->Key(130);  // é
    hb_->Key(key::kEnter);
    hb_->Keys("q");
    Answer('y');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ReadRaw("QL.TAG"),
              std::string(lang) == "C" ? "%Plain\r\nTea\x82\r\n" : "%Plain\r\nTeaé\r\n");
  }
}

TEST_F(SelectorText, TheKeeperTakesATaglineInItsOwnEncoding) {
  StandardHome(1);
  Selector s(*con_);
  s.tagDir = dir_ + "/";
  s.cfg = cfg_;
  const std::string created = "%Keeper Taglines after Beautification\r\n";
  struct Case {
    const char* lang;
    std::string keeper;  // empty: none yet
    std::string after;
  } cases[] = {
      {"C", "%Keeper\nCafé\n", "%Keeper\nCafé\nCafé crème\n"},
      {"C.UTF-8", "%Keeper\r\nCaf\x82\r\n", "%Keeper\r\nCaf\x82\r\nCaf\x82 cr\x8Ame\r\n"},
      {"C.UTF-8", "", created + "Café crème\r\n"},
      {"C", "", created + "Caf\x82 cr\x8Ame\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang + (" " + c.keeper));
    ScopedLocale locale(c.lang);
    fs::remove(Path("KEEPER.TAG"));
    if (!c.keeper.empty()) WriteRaw("KEEPER.TAG", c.keeper);
    s.transform.WorkingText = "Caf\x82 cr\x8Ame";
    KeepTagline(s);
    EXPECT_EQ(ReadRaw("KEEPER.TAG"), c.after);
  }
}

TEST_F(MaintText, CopiesBetweenAUtf8AndACodePage437WindowWriteEachFileInItsOwnEncoding) {
  auto home = [&] {
    WriteConfig();
    WriteRaw("U.TAG", "%Utf\r\nCafé\r\n5 €\r\n");
    WriteRaw("C.TAG", "%Cp\r\nCaf\x82 dos\r\n");
    hb_->Keys("u2c");  // U in window 1, C in window 2 (active)
  };
  // "Café" from U into C: written there as code page 437.
  home();
  hb_->Key(key::kTab);
  hb_->Keys(" c");
  Quit('Y');
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(ReadRaw("C.TAG"), "%Cp\r\nCaf\x82 dos\r\nCaf\x82\r\n");

  // "Café dos" from C into U: written there as UTF-8, the euro untouched.
  Fresh();
  home();
  hb_->Keys(" c");
  hb_->Key(key::kTab);
  Quit('Y');
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(ReadRaw("U.TAG"), "%Utf\r\nCafé\r\n5 €\r\nCafé dos\r\n");

  // The euro cannot go into C: refused, nothing copied, and the move
  // leaves it where it is.
  Fresh();
  home();
  hb_->Key(key::kTab);
  hb_->Key(key::kDown);
  hb_->Keys(" m");
  hb_->Key(key::kEnter);  // the refusal waits for a key
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(TimesShown(" C.TAG cannot hold characters shown as \xB1 - nothing moved "), 1);
  EXPECT_EQ(Texts(1), (V{"Caf\x82", "*5 \xB1"}));
  EXPECT_EQ(Texts(2), (V{"Caf\x82 dos"}));
}

TEST_F(MaintText, AStandInTravelsBetweenUtf8FilesAndIsNeverEdited) {
  auto home = [&](const std::string& other) {
    WriteConfig();
    WriteRaw("U.TAG", "%Utf\nCafé\n5 €\n");
    WriteRaw("V.TAG", other);
    hb_->Keys("u2v");
    hb_->Key(key::kTab);
    hb_->Key(key::kDown);  // on "5 €" in window 1
  };
  // Moved into another UTF-8 file, the euro is written there.
  home("%Vée\nplain\n");
  hb_->Keys(" m");
  Quit('Y');
  Answer('Y');
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_EQ(ReadRaw("V.TAG"), "%Vée\nplain\n5 €\n");
  EXPECT_EQ(ReadRaw("U.TAG"), "%Utf\nCafé\n");

  // A file with a tagline that shows alike refuses it.
  Fresh();
  home("%Vée\n5 ₹\n");
  hb_->Keys(" c");
  hb_->Key(key::kEnter);
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(TimesShown(" V.TAG has a tagline that shows alike - nothing copied "), 1);
  EXPECT_EQ(Texts(2), (V{"5 \xB1"}));

  // Neither an edit nor the clipboard takes it; the notice said so.
  Fresh();
  home("%Vée\nplain\n");
  hb_->Keys("e");
  hb_->Key(11, kCtrl);  // Ctrl+K
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(TimesShown(StandInNotice("U.TAG", 3)), 1);
  EXPECT_EQ(TimesShown(kNotEditableText), 2);
  EXPECT_TRUE(m_->clipboard.empty());
  EXPECT_FALSE(m_->win[1].changed);
}

// A tag directory with an accent in its name, typed into ql3cfg's field in
// code page 437, is found by the other two programs.
class AccentedHome : public CfgHome {};

TEST_F(AccentedHome, TheTagDirectoryWorksFromTheConfigurationToBothPrograms) {
  ScopedLocale locale("C.UTF-8");
  const std::string onDisk = dir_ + "/Étiquettes";
  fs::create_directory(onDisk);
  std::ofstream(onDisk + "/QL.TAG") << "%Étiquettes\nCafé crème\n";
  WriteConfig();
  hb_->Keys("p");
  hb_->Key(key::kUp);  // the tag directory field
  hb_->Key(key::AltLetter('C'), ShiftState{false, false, true, false});
  hb_->Keys(dir_ + "/\x90tiquettes");
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(Showed(23, "**************** Directory not found ****************"));
  const std::string field = dir_ + "/\x90tiquettes";
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosTagDirectory - 1, field.size() + 1), field + " ");

  hb_->Forget();
  hb_->Keys("q");
  EXPECT_EQ(RunProgram(RunSelector, {}), 0);
  EXPECT_TRUE(hb_->Saw("\x90tiquettes", 3));
  EXPECT_TRUE(hb_->Saw("Caf\x82 cr\x8Ame", 4));

  std::unique_ptr<Maint> m;
  hb_->Forget();
  EXPECT_EQ(RunProgram(
                [&m](Console& con, const std::vector<std::string>& a) {
                  m = std::make_unique<Maint>(con);
                  return RunMaintenance(*m, a);
                },
                {}),
            -1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->win[1].fileName, "QL.TAG");
  EXPECT_EQ(m->win[1].Text(1), "Caf\x82 cr\x8Ame");
}

TEST_F(MaintText, ANewFileWithAnAccentedNameIsUtf8UnderAUtf8Locale) {
  ScopedLocale locale("C.UTF-8");
  WriteConfig();
  WriteRaw("A.TAG", "%Apples\r\none\r\n");
  WriteRaw("B.TAG", "%Berries\r\ntwo\r\n");
  hb_->Key(key::kEnter);  // [New File]
  hb_->Keys("caf");
  hb_->Key(130);  // é
  hb_->Key(key::kEnter);
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(m_->win[1].fileName, "CAFé.TAG");  // upper-casing folds ASCII letters only
  const std::string bytes = ReadRaw("CAFé.TAG");
  EXPECT_TRUE(bytes.starts_with("CAF\xC3\xA9.TAG created on ")) << bytes;
  EXPECT_TRUE(m_->win[1].form.Utf8());
}

TEST_F(MaintText, ImportMakesTagFilesOfAFortuneFileAndSaysWhatItLeftOut) {
  WriteConfig();
  std::string fortune = "First saying\n%\n";
  for (int i = 1; i <= 3000; ++i) fortune += "Saying number " + std::to_string(i) + "\n%\n";
  fortune += std::string(60, 'L') + "\n%\nTwo\nlines\n%\nFirst saying\n%\n  Trimmed café  \n";
  WriteRaw("fortunes", fortune);
  std::string out, err;
  EXPECT_EQ(ImportCommand(Path("fortunes"), "", false, out, err), 0) << err;
  EXPECT_EQ(out.substr(0, out.find('\n')),
            "3002 taglines in 3 files, 1 entry longer than 50 characters, 1 entry of several lines "
            "and 1 duplicate left out");
  const std::string first = ReadRaw("FORTUNES.TAG");
  EXPECT_TRUE(first.starts_with("%fortunes\r\nFirst saying\r\nSaying number 1\r\n"));
  EXPECT_EQ(SplitLines(first).size(), 1201u);
  EXPECT_EQ(SplitLines(ReadRaw("FORTUNE2.TAG")).size(), 1201u);
  EXPECT_EQ(ReadRaw("FORTUNE3.TAG").substr(0, 13), "%fortunes (3)");
  EXPECT_EQ(SplitLines(ReadRaw("FORTUNE3.TAG")).back(), "Trimmed café");

  // A second import would write over them: nothing is written.
  EXPECT_EQ(ImportCommand(Path("fortunes"), "My sayings", true, out, err), 2);
  EXPECT_NE(err.find("FORTUNES.TAG is already in"), std::string::npos) << err;

  // The files load as any other, and export gives the sayings back.
  hb_->Keys("f");
  EXPECT_EQ(RunMaint(), -1);
  EXPECT_EQ(m_->win[1].count, 1200);
  EXPECT_EQ(ExportCommand("FORTUNE3.TAG", out, err), 0) << err;
  EXPECT_TRUE(out.ends_with("\nTrimmed café\n%\n")) << out.substr(out.size() - 40);
}

}  // namespace
}  // namespace ql3::testing
