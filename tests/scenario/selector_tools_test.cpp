// The selector as a tool for other programs: a pick for standard output
// without the hand-over and closing effects, and a tagline drawn at random
// without a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "randomline.h"
#include "selector_fixture.h"
#include "strutil.h"

namespace ql3 {
namespace {

using testing::SelectorHome;

class ToolRun : public SelectorHome {};

// The send-off, the hand-over tune and the closing sweep each take well
// over 0.4 s of the console's time; a run without them ends within a few
// ticks of the key.
TEST_F(ToolRun, TheStandardOutputPickLeavesTheEffectsOutUnlessAsked) {
  struct Case {
    const char* what;
    bool toStdout, effects;
    int key;
    bool slow;
  } cases[] = {
      {"reply file, Enter", false, true, key::kEnter, true},
      {"stdout, Enter", true, false, key::kEnter, false},
      {"stdout --effects, Enter", true, true, key::kEnter, true},
      {"reply file, Q", false, true, 'Q', true},
      {"stdout, Q", true, false, 'Q', false},
      {"stdout --effects, Q", true, true, 'Q', true},
  };
  cfg_.ProgramParams[kSoundEffects] = 1;
  cfg_.ProgramParams[kTunePlayer] = 1;
  cfg_.ProgramParams[kSendOffEffect] = 1;
  cfg_.ProgramParams[kMenuFlash] = 1;
  StandardHome(3);
  CopyPackageFile("QL3.TUN");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hb = new testing::RecordingBackend;
    Console con{std::unique_ptr<Backend>(hb)};
    const uint64_t start = hb->NowMicros();
    hb->Wait(5);
    hb->Key(c.key);
    SelectorRun run;
    run.toStdout = c.toStdout;
    run.effects = c.effects;
    RunSelectorWith(con, {}, run);
    EXPECT_EQ(run.delivered, c.key == key::kEnter);
    double afterKey = double(hb->NowMicros() - start) / 1e6 - 5 / 18.2065;
    if (c.slow)
      EXPECT_GT(afterKey, 0.4);
    else
      EXPECT_LT(afterKey, 0.2);
  }
}

class RandomDraw : public SelectorHome {
 protected:
  RandomLineResult Draw(const std::string& tagFile = "", bool all = false, uint64_t seed = 1) {
    RandomLineRequest r;
    r.home = FindHome();
    r.tagFile = tagFile;
    r.all = all;
    return DrawRandomTagline(r, seed);
  }
};

TEST_F(RandomDraw, TheFileIsTheOneTheSelectorWouldOpenOrTheOneNamed) {
  testing::TempDir elsewhere;
  std::string outside = elsewhere.Write("mine.txt", "Outside the home\n");
  struct Case {
    const char* what;
    std::string lastTagFile;
    bool startWithDefault;
    std::string named;
    bool all;
    int status;
    std::string text;  // for status 0; else the message's start
  } cases[] = {
      {"the last tag file", "B.TAG", false, "", false, 0, "From B"},
      {"QL.TAG when the configuration starts with it", "B.TAG", true, "", false, 0, "From QL"},
      {"a gone last file: the first one with taglines", "GONE.TAG", false, "", false, 0, "From A"},
      {"a path in the last file's field is refused", "../B.TAG", false, "", false, 0, "From A"},
      {"a name in the tag directory, any case", "B.TAG", false, "a.tag", false, 0, "From A"},
      {"a path", "B.TAG", false, outside, false, 0, "Outside the home"},
      {"a name found nowhere", "B.TAG", false, "NONE.TAG", false, 2, "Cannot read NONE.TAG: "},
      {"a file of no taglines", "B.TAG", false, "TITLE.TAG", false, 1, ""},
      {"--all with a file", "B.TAG", false, "A.TAG", true, 2, "--all draws from every tag file"},
  };
  WriteTags("A.TAG", {"%Title of A", "From A"});
  WriteTags("B.TAG", {"%Title of B", "From B"});
  WriteTags("QL.TAG", {"From QL"});
  WriteTags("TITLE.TAG", {"%Only a title", "", "   "});
  WriteRaw("0EMPTY.TAG", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cfg_.LastTagFile = c.lastTagFile;
    cfg_.ProgramParams[kStartWithDefaultTagFile] = c.startWithDefault;
    WriteConfig();
    std::string before = ReadRaw("QL30.CFG");
    RandomLineResult r = Draw(c.named, c.all);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(r.text, c.text);
      EXPECT_EQ(r.message, "");
    } else {
      EXPECT_EQ(r.message.substr(0, c.text.size()), c.text) << r.message;
    }
    EXPECT_EQ(ReadRaw("QL30.CFG"), before);  // the last tagline is not touched
  }
}

TEST_F(RandomDraw, ATaglineIsARecordWithItsMacrosFilledIn) {
  WriteConfig();
  std::string longLine(60, 'x');
  // Untitled: the first line is a tagline too; blank lines are none.
  WriteTags("QL.TAG", {"  ", "Written @@DATE@@ ", "", longLine});
  std::set<std::string> seen;
  for (uint64_t seed = 0; seed < 40; ++seed) {
    RandomLineResult r = Draw("", false, seed);
    ASSERT_EQ(r.status, 0);
    seen.insert(r.text);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(*seen.rbegin(), std::string(50, 'x'));
  const std::string& dated = *seen.begin();
  EXPECT_EQ(dated.substr(0, 8), "Written ");
  EXPECT_EQ(dated.find("@@"), std::string::npos) << dated;
  EXPECT_NE(dated.back(), ' ');
  EXPECT_GT(dated.size(), 8u + 6u) << dated;
}

TEST_F(RandomDraw, EveryTaglineOfEveryFileIsEquallyLikely) {
  WriteConfig();
  WriteTags("ONE.TAG", {"%One", "The only one"});
  std::vector<std::string> nine{"%Nine"};
  for (int i = 1; i <= 9; ++i) nine.push_back("Nine " + std::to_string(i));
  WriteTags("NINE.TAG", nine);
  int only = 0, draws = 2000;
  for (int seed = 0; seed < draws; ++seed) {
    RandomLineResult r = Draw("", true, uint64_t(seed));
    ASSERT_EQ(r.status, 0);
    only += r.text == "The only one";
  }
  // One tagline in ten: about 200 of the draws, not the 1000 of a draw
  // that picked a file first.
  EXPECT_GT(only, 140);
  EXPECT_LT(only, 260);
}

TEST_F(RandomDraw, AHomeThatCannotBeUsedIsAnError) {
  WriteTags("QL.TAG", {"A tagline"});
  RandomLineResult missing = Draw();
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.message.find("Unable to locate QL30.CFG"), std::string::npos);
  // Without a home a name is a file of the current directory.
  EXPECT_EQ(Draw("ql.tag").text, "A tagline");

  WriteRaw("QL30.CFG", "short");
  RandomLineResult corrupt = Draw();
  EXPECT_EQ(corrupt.status, 2);
  EXPECT_NE(corrupt.message.find("Invalid or corrupted QL30.CFG"), std::string::npos);

  WriteConfig();
  std::filesystem::remove(Path("QL.TAG"));
  RandomLineResult none = Draw("", true);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.message.substr(0, 18), "No tag files found");
}

}  // namespace
}  // namespace ql3
