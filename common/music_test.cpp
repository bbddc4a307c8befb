#include "music.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "headless.h"
#include "speaker_log.h"

namespace ql3 {

void PrintTo(const MusicNote& n, std::ostream* os) {
  *os << "{" << n.frequency << " Hz, " << n.sound << " on, " << n.silence << " off}";
}

namespace {

const char kPrefix[] = "T140MNO3L4";

std::vector<MusicNote> Parse(const std::string& tune) {
  MusicState st;
  return ParseMusic(std::string(kPrefix) + tune, st);
}

TEST(Music, NoteTableAndIntegerShifts) {
  EXPECT_EQ(NoteFrequency(9, 6), 7040);
  EXPECT_EQ(NoteFrequency(9, 4), 1760);
  EXPECT_EQ(NoteFrequency(9, 3), 880);
  EXPECT_EQ(NoteFrequency(12, 6), 8372);  // B sharp
  EXPECT_EQ(NoteFrequency(-1, 6), 3952);  // C flat
  EXPECT_EQ(NoteFrequency(1, 0), 4434 >> 6);
  EXPECT_EQ(NoteFrequency(4, 3), 659);  // 5274 / 8, cut
}

// At tempo 140 a quarter note lasts ((30720 / 140) * 8) / 4 = 438 units.
TEST(Music, Language) {
  const MusicNote c4{523, 383, 55}, d4{587, 383, 55}, e4{659, 383, 55};
  const MusicNote c8{523, 191, 28};        // 219 units, 7 eighths sounding
  const MusicNote cs8{NoteFrequency(1, 3), 191, 28};
  struct Case {
    const char* tune;
    std::vector<MusicNote> notes;
  } cases[] = {
      {"CDE", {c4, d4, e4}},
      {"cde", {c4, d4, e4}},
      {" C\tD\r\nE.", {c4, d4, e4}},  // blanks and controls skipped, "." ignored
      {"C#8C", {cs8, c4}},              // a note's own length leaves the default
      {"C+8D-8", {cs8, {NoteFrequency(1, 3), 191, 28}}},
      {"L8CC", {c8, c8}},
      {"C0C65", {c4, c4}},              // lengths outside 1..64 are not taken
      {"O7C", {c4}},
      {"O6>C<<C", {{4186, 383, 55}, {1046, 383, 55}}},
      {"O0<C", {{65, 383, 55}}},
      {"OC", {c4}},                     // O without a number
      {"T20C", {c4}},
      {"T32C", {{523, 1680, 240}}},
      {"MLCMSCMNC", {{523, 438, 0}, {523, 328, 110}, c4}},
      {"MXCMQ", {c4}},                  // M and the letter after it ignored
      {"P4P8P0PC", {{0, 0, 438}, {0, 0, 219}, c4}},
      {"N1N84N0N85N96N97", {{65, 383, 55}, {7902, 383, 55}, {0, 383, 55}, {0, 383, 55},
                            {0, 383, 55}}},
      {"N37", {c4}},
      {"L16C1234", {{523, 95, 14}}},  // "123" is no length, "4" no command
      {"B#C-", {{1046, 383, 55}, {494, 383, 55}}},
      {"XYZ!", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.tune), c.notes) << c.tune;
}

TEST(Music, SettingsCarryOverUntilThePrefixResetsThem) {
  MusicState st;
  EXPECT_EQ(ParseMusic("C", st), (std::vector<MusicNote>{{1046, 448, 64}}));
  ParseMusic("T200O1L8MS", st);
  EXPECT_EQ(st.tempo, 200);
  EXPECT_EQ(st.octave, 1);
  EXPECT_EQ(st.length, 8);
  EXPECT_EQ(st.fraction, 6);
  ParseMusic(kPrefix, st);
  EXPECT_EQ(st.tempo, 140);
  EXPECT_EQ(st.octave, 3);
  EXPECT_EQ(st.length, 4);
  EXPECT_EQ(st.fraction, 7);
}

using testing::SpeakerChange;
using testing::SpeakerLog;

TEST(Music, PlayerTimesNotesAndKeepsLegatoOn) {
  Console con(std::make_unique<HeadlessBackend>());
  SpeakerLog log(con);
  log.Clear();
  MusicState st;
  PlayMusic(con, "T140MNO3L4 C MLDE P4 N0 A1", st);
  // Gate edges only: C on, off; D on (E follows with the gate held); off at
  // the pause; the silent N0 leaves it off; A on, off at the end.
  std::vector<std::pair<bool, uint16_t>> edges;
  std::vector<uint64_t> at;
  for (const SpeakerChange& c : log.GateEdges()) {
    edges.push_back({c.gate, c.divisor});
    at.push_back(c.micros);
  }
  const uint16_t dc = 1192730 / 523, dd = 1192730 / 587, da = 1192730 / 880;
  ASSERT_EQ(edges.size(), 6u);
  EXPECT_EQ(edges[0], std::make_pair(true, dc));
  EXPECT_EQ(edges[1].first, false);
  EXPECT_EQ(edges[2], std::make_pair(true, dd));
  EXPECT_EQ(edges[3].first, false);
  EXPECT_EQ(edges[4], std::make_pair(true, da));
  EXPECT_EQ(edges[5].first, false);
  // E's divisor was set while the gate stayed open.
  bool eWhileOpen = false;
  for (const auto& c : log.Changes()) eWhileOpen |= c.gate && c.divisor == 1192730 / 659;
  EXPECT_TRUE(eWhileOpen);
  const double unit = 1e6 / 18.2065 / 54;  // microseconds
  auto near = [&](uint64_t a, uint64_t b, double units) {
    EXPECT_NEAR(double(b - a), units * unit, 3.0) << units;
  };
  near(at[0], at[1], 383);            // C sounds
  near(at[1], at[2], 55);             // and rests
  near(at[2], at[3], 438 + 438);      // legato D and E
  near(at[3], at[4], 438 + 438);      // P4 and the silent N0
  near(at[4], at[5], 1752);           // a whole note, legato still on
}

// Gate-opening times of every note.
std::vector<uint64_t> NoteStarts(const SpeakerLog& log) {
  std::vector<uint64_t> starts;
  for (const SpeakerChange& c : log.GateEdges())
    if (c.gate) starts.push_back(c.micros);
  return starts;
}

// A loaded machine: every sleep ends 3 ms late.
struct LateBackend : HeadlessBackend {
  void SleepMicros(uint64_t us) override { HeadlessBackend::SleepMicros(us + 3000); }
};

TEST(Music, LateWaitsDoNotAddUp) {
  Console con(std::make_unique<LateBackend>());
  SpeakerLog log(con);
  MusicState st;
  PlayMusic(con, "T120MNO4L16 CDEFGABCDEFGABCDEFGAB", st);
  std::vector<uint64_t> starts = NoteStarts(log);
  ASSERT_EQ(starts.size(), 21u);
  // Twenty sixteenths after the first, each 128 units of 1/54 tick long.
  double due = 20 * 128 * (1e6 / 18.2065 / 54);
  EXPECT_NEAR(double(starts.back() - starts.front()), due, 3500.0);
}

TEST(Music, EscStopsATuneAndIsTaken) {
  auto backend = std::make_unique<HeadlessBackend>();
  HeadlessBackend* hb = backend.get();
  Console con(std::move(backend));
  SpeakerLog log(con);
  hb->Wait(10);
  hb->Key(key::kEsc);
  hb->Keys("x");
  MusicState st;
  uint64_t begun = con.ClockMicros();
  EXPECT_FALSE(PlayMusic(con, "T120L1 CDEFG", st));  // ten seconds of whole notes
  EXPECT_LT(con.ClockMicros() - begun, 1'000'000u);
  EXPECT_FALSE(con.SpeakerGateOpen());
  EXPECT_EQ(con.KeyPoll(), 'x');  // the key after the Esc is still to be read
  // Another key does not stop a tune.
  hb->Keys("y");
  EXPECT_TRUE(PlayMusic(con, "T255L64 C", st));
  EXPECT_EQ(con.KeyPoll(), 'y');
}

}  // namespace
}  // namespace ql3
