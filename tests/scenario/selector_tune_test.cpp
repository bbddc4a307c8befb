// The tune player end to end: W, F9 and the tune before a hand-over, with
// the messages as they appear on the screen and the speaker as it sounds.
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "music.h"
#include "selector_fixture.h"
#include "speaker_log.h"
#include "strutil.h"
#include "jukebox.h"

namespace ql3::testing {
namespace {

constexpr double kTickMicros = 1e6 / 18.2065;

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

class TunePlayer : public SelectorHome {
 protected:
  void SetUp() override {
    SelectorHome::SetUp();
    cfg_.ProgramParams[kTunePlayer] = 1;
  }

  void WriteTunes(const std::string& name, const std::vector<std::string>& lines) {
    WriteTags(name, lines);
  }

  // How long (in ticks) each showing of `text` stayed on the screen.
  std::vector<double> Shown(const std::string& text) {
    return hb_->TicksEachShowing(text, kMessageRow);
  }

  // What was heard: each opening of the gate and each change of pitch while
  // it was open; the openings alone.
  std::vector<SpeakerChange> Heard() { return speaker_.Heard(); }
  std::vector<SpeakerChange> Openings() {
    std::vector<SpeakerChange> out;
    for (const auto& e : Heard())
      if (e.gate) out.push_back(e);
    return out;
  }

  bool TuneIconOn() { return con_->ReadAttr(1, 3) == cfg_.Colors[1][kMenuHotColor]; }

  SpeakerLog speaker_{*con_};
};

TEST_F(TunePlayer, MissingTuneFileTurnsThePlayerOffForTheRun) {
  StandardHome(5);
  hb_->Key('w');
  hb_->Wait(40);  // the message runs its time
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  auto shown = Shown(" ./QL3.TUN  not found.  Wurlitzer OFF. ");
  ASSERT_EQ(shown.size(), 1u);  // the hand-over after it plays nothing
  EXPECT_NEAR(shown[0], 36, 1);
  EXPECT_TRUE(Openings().empty());
  EXPECT_EQ(ReadRaw(ReplyFile()), PadTo("Tagline 1", 50) + "\r\n");
  // Off for this run only: the configuration keeps the player on.
  EXPECT_EQ(ReadRaw("QL30.CFG")[kPosTunePlayer - 1], 1);
}

TEST_F(TunePlayer, TheTuneIconGoesOffWithTheMessage) {
  StandardHome(5);
  hb_->Key('w');
  EXPECT_EQ(Run(), -1);
  EXPECT_FALSE(TuneIconOn());
}

TEST_F(TunePlayer, BadTuneFileIsReportedOnEveryRequest) {
  StandardHome(5);
  WriteTunes("QL3.TUN", {"[Scale]", "CDE"});  // no "[EOF]"
  hb_->Key('w');
  hb_->Wait(40);
  hb_->Key('w');
  EXPECT_EQ(Run(), -1);
  auto shown = Shown(" Error found in Wurlitzer tune file ");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(shown[0], 36, 1);
  EXPECT_TRUE(Openings().empty());
  EXPECT_TRUE(TuneIconOn());
}

TEST_F(TunePlayer, NoTuneFilesForF9StopsTheTunesForTheRun) {
  StandardHome(5);
  WriteTunes("QL3.TXT", {"[Scale]", "CDE", "[EOF]"});
  hb_->Key(key::kF9);
  hb_->Wait(30);
  hb_->Key('w');
  EXPECT_EQ(Run(), -1);
  auto shown = Shown(" No tune files ");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0], 24, 1);
  EXPECT_TRUE(Shown("not found").empty());
  EXPECT_TRUE(Openings().empty());
}

TEST_F(TunePlayer, TitleThenTuneBeforeTheHandOver) {
  StandardHome(5);
  WriteTunes("QL3.TUN", {" [Scale] ", "cde", "[EOF]"});
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  auto shown = Shown("  [Scale]  ");  // the line as read, one blank each side
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0], 24, 1);
  auto notes = Openings();
  ASSERT_EQ(notes.size(), 3u);
  const long hz[3] = {523, 587, 659};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(notes[i].divisor, kMusicDividend / hz[i]) << i;
  // Each note sounds 383 of its 438 units of 1/54 tick.
  const double unit = kTickMicros / 54;
  std::vector<SpeakerChange> heard = Heard();
  for (size_t i = 0; i < heard.size(); ++i) {
    if (!heard[i].gate) continue;
    ASSERT_LT(i + 1, heard.size());
    EXPECT_NEAR(double(heard[i + 1].micros - heard[i].micros), 383 * unit, 5);
  }
  EXPECT_NEAR(double(notes[2].micros - notes[0].micros), 2 * 438 * unit, 10);
  EXPECT_EQ(ReadRaw(ReplyFile()), PadTo("Tagline 2", 50) + "\r\n");
}

TEST_F(TunePlayer, EscStopsThePlayingTuneAndTheNextEscQuits) {
  StandardHome(5);
  WriteTunes("QL3.TUN", {"[Long]", "L1CDEFG", "[EOF]"});  // whole notes, 32 ticks each
  hb_->Key('w');
  hb_->Wait(30);  // the title has gone, C sounds
  hb_->Key(key::kEsc);
  hb_->Wait(5);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Openings().size(), 1u);
  EXPECT_FALSE(Heard().back().gate);
  EXPECT_LT(double(Heard().back().micros - Openings()[0].micros), 10 * kTickMicros);
}

TEST_F(TunePlayer, TheTuneIsNotPlayedWhileThePlayerIsOff) {
  cfg_.ProgramParams[kTunePlayer] = 0;
  StandardHome(5);
  WriteTunes("QL3.TUN", {"[Scale]", "CDE", "[EOF]"});
  hb_->Key('w');
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Shown("[Scale]").empty());
  EXPECT_TRUE(Openings().empty());
  EXPECT_FALSE(ReplyFile().empty());
}

TEST_F(TunePlayer, F9ChoosesTheNextTuneFileAndKeepsItsName) {
  StandardHome(5);
  WriteTunes("QL3.TUN", {"[Mine]", "CDE", "[EOF]"});
  WriteTunes("BELLS.TUN", {"[Bells]", "L8GFEDC", "[EOF]"});
  hb_->Key(key::kF9);
  hb_->Wait(30);
  hb_->Key('w');
  hb_->Wait(100);  // the tune has ended: this Esc quits
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  auto shown = Shown(" ./BELLS.TUN ");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0], 24, 1);
  EXPECT_EQ(Shown(" [Bells] ").size(), 1u);
  EXPECT_EQ(Openings().size(), 5u);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosTuneFileName - 1, 8), "BELLS   ");
}

// Random choices are seeded from the clock, which counts from midnight as
// the PC's did: ten starts a little over a second apart, each pressing W,
// do not all hear the same tune of eight.
TEST_F(TunePlayer, RunsAtDifferentTimesPlayDifferentTunes) {
  StandardHome(5);
  std::vector<std::string> lines;
  for (int i = 1; i <= 8; ++i) lines.insert(lines.end(), {"[Tune " + std::to_string(i) + "]", "C"});
  lines.push_back("[EOF]");
  WriteTunes("QL3.TUN", lines);
  std::set<int> heard;
  for (int run = 0; run < 10; ++run) {
    FreshConsole([run](RecordingBackend& b) {
      b.SetMicrosSinceMidnight(36'000'000'000ull + uint64_t(run) * 1'300'000u);
    });
    hb_->Key('w');
    hb_->Wait(100);
    hb_->Key(key::kEsc);
    ASSERT_EQ(Run(), 0) << "run " << run;
    for (int i = 1; i <= 8; ++i)
      if (!Shown(" [Tune " + std::to_string(i) + "] ").empty()) heard.insert(i);
  }
  EXPECT_GE(heard.size(), 3u);
}

// The demo home's tune file: CR LF lines, every tune good to play.
TEST(ShippedTunes, AreAGoodTuneFile) {
  fs::path file = fs::path(__FILE__).parent_path() / "../../data/home/QL3.TUN";
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(bytes.size() - 7), "[EOF]\r\n");
  EXPECT_EQ(Replaced(bytes, "\r\n", "").find_first_of("\r\n"), std::string::npos);
  JukeboxState st;
  std::string title, tune;
  PlayJukebox(st, file.string(), title, tune);
  EXPECT_FALSE(st.error);
  EXPECT_GE(st.tunes, 3);
}

}  // namespace
}  // namespace ql3::testing
