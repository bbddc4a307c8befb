// The music player: parser and scheduler of the music language.
#include "music.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "strutil.h"

namespace ql3 {
namespace {

// Octave 6, from C flat (step -1) to B sharp (step 12).
constexpr std::array<long, 14> kOctave6 = {3952, 4186, 4434, 4698, 4978, 5274, 5588,
                                           5920, 6272, 6644, 7040, 7458, 7902, 8372};

// Semitone steps of the letters A to G.
constexpr std::array<int, 7> kLetterStep = {9, 11, 0, 2, 4, 5, 7};

// The tune with the characters up to code 32 taken out, letters upper case.
std::string Cleaned(const std::string& tune) {
  std::string out;
  out.reserve(tune.size());
  for (char c : tune) {
    auto u = static_cast<unsigned char>(c);
    // Code 32 is the space, so blanks, tabs and line ends vanish before parsing; "C 8" reads as
    // C8.
    if (u <= 32) continue;
    out += FoldUpper(c);
  }
  return out;
}

// Walks the cleaned tune once, one command per character. Commands read their own arguments by
// advancing pos_ and write settings straight into the caller's MusicState, so the settings carry
// over to the next tune.
class Parser {
 public:
  Parser(const std::string& tune, MusicState& state) : text_(Cleaned(tune)), st_(state) {}

  std::vector<MusicNote> Run() {
    while (pos_ < text_.size()) Command(text_[pos_++]);
    return std::move(notes_);
  }

 private:
  bool More() const { return pos_ < text_.size(); }

  // Up to three digits; false when no digit follows.
  bool Number(int& n) {
    n = 0;
    int digits = 0;
    // Stops after three digits: "1234" reads 123 and leaves "4" as the next command character,
    // which is ignored.
    while (digits < 3 && More() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      n = n * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    return digits > 0;
  }

  // The integer divisions run in this order. At tempo 140 and length 4: 30720 / 140 = 219, times 8
  // is 1752, divided by 4 gives 438.
  int Units(int length) const { return ((30720 / st_.tempo) * 8) / length; }

  void Note(long frequency, int length) {
    int whole = Units(length);
    // The sounding part is whole * fraction / 8 and the rest is silence. For 438 units at fraction
    // 7 that is 383 on and 55 off; legato (8) leaves no silence.
    int sound = (whole * st_.fraction) / 8;
    notes_.push_back(MusicNote{frequency, sound, whole - sound});
  }

  void Command(char c) {
    int n = 0;
    switch (c) {
      case 'T':
        // Tempos under 32 are ignored, which also keeps Units' divisor away from zero.
        if (Number(n) && n >= 32) st_.tempo = n;
        return;
      case 'O':
        // Octaves above 6 leave the setting unchanged; Number only yields non-negative values.
        if (Number(n) && n <= 6) st_.octave = n;
        return;
      case '>':
        if (st_.octave < 6) ++st_.octave;
        return;
      case '<':
        if (st_.octave > 0) --st_.octave;
        return;
      case 'L':
        if (Number(n) && n >= 1 && n <= 64) st_.length = n;
        return;
      case 'M':
        Articulation();
        return;
      case 'P':
        // A pause is all silence; P0 or P without a number adds nothing.
        if (Number(n) && n >= 1) notes_.push_back(MusicNote{0, 0, Units(n)});
        return;
      case 'N':
        NoteNumber();
        return;
      default:
        if (c >= 'A' && c <= 'G') Letter(c);
        return;
    }
  }

  void Articulation() {
    if (!More()) return;
    char c = text_[pos_++];
    // Any other character after M is consumed and ignored.
    if (c == 'L') st_.fraction = 8;
    if (c == 'N') st_.fraction = 7;
    if (c == 'S') st_.fraction = 6;
  }

  void NoteNumber() {
    int n = 0;
    Number(n);
    if (n > 96) return;
    // N1..N84 run from C of octave 0 upward, 12 per octave; N37 gives step 0 of octave 3. N0 and
    // N85..N96 give a silent note of the default length.
    long f = (n >= 1 && n <= 84) ? NoteFrequency((n - 1) % 12, (n - 1) / 12) : 0;
    Note(f, st_.length);
  }

  void Letter(char c) {
    int step = kLetterStep[size_t(c - 'A')];
    // Only one accidental is read; C- gives step -1 and B# step 12, both in the table's range.
    if (More() && (text_[pos_] == '#' || text_[pos_] == '+')) {
      ++step;
      ++pos_;
    } else if (More() && text_[pos_] == '-') {
      --step;
      ++pos_;
    }
    int n = 0;
    int length = st_.length;
    // A length outside 1..64 is still consumed, but the default length is used.
    if (Number(n) && n >= 1 && n <= 64) length = n;
    Note(NoteFrequency(step, st_.octave), length);
  }

  std::string text_;
  size_t pos_ = 0;
  MusicState& st_;
  std::vector<MusicNote> notes_;
};

}  // namespace

long NoteFrequency(int step, int octave) {
  // Out-of-range input gives 0, which the player treats as silence. Each octave below 6 halves the
  // table value with a cut; A in octave 4 is 7040 >> 2 = 1760.
  if (step < -1 || step > 12 || octave < 0 || octave > 6) return 0;
  return kOctave6[size_t(step + 1)] >> (6 - octave);
}

std::vector<MusicNote> ParseMusic(const std::string& tune, MusicState& state) {
  return Parser(tune, state).Run();
}

namespace {

// Waits until `units` (of 1/54 tick) after `start`, looking for Esc once a
// tick; false when Esc came.
bool WaitUntilUnit(Console& con, uint64_t start, uint64_t units) {
  // The target counts from the tune's start, not from the previous wait, so a late wake-up
  // shortens the next wait. The slice is one tick, so Esc is polled once a tick.
  const uint64_t target = start + Console::MicrosOfFine(units, kMusicUnitsPerTick);
  const uint64_t slice = Console::MicrosOfFine(1, 1);
  for (uint64_t now = con.ClockMicros(); now < target; now = con.ClockMicros()) {
    if (con.TakeEsc()) return false;
    con.WaitUntil(std::min(target, now + slice));
  }
  return true;
}

}  // namespace

bool PlayNotes(Console& con, const std::vector<MusicNote>& notes) {
  const uint64_t start = con.ClockMicros();
  uint64_t at = 0;  // units since the start of the tune
  bool on = false, played = true;
  for (const MusicNote& note : notes) {
    // Only notes of at least 37 Hz with sound > 0 play, so the divisor never divides by zero. C at
    // 523 Hz gives 1192730 / 523 = 2280.
    if (note.frequency >= kMusicLowestFrequency && note.sound > 0) {
      con.SpeakerDivisor(static_cast<uint16_t>(kMusicDividend / note.frequency));
      // The gate is opened only when closed, so a legato run changes pitch with the speaker still
      // sounding.
      if (!on) con.SpeakerGate(true);
      on = true;
      at += uint64_t(note.sound);
      if (!(played = WaitUntilUnit(con, start, at))) break;
      // With no silence, the gate stays open and the second wait is skipped, since `at` is
      // unchanged.
      if (note.silence == 0) continue;  // legato: the next note follows on
      con.SpeakerGate(false);
      on = false;
      at += uint64_t(note.silence);
    } else {
      // A silent note closes the gate and waits out its whole length.
      if (on) con.SpeakerGate(false);
      on = false;
      at += uint64_t(note.sound + note.silence);
    }
    if (!(played = WaitUntilUnit(con, start, at))) break;
  }
  // Also reached after an Esc break, so the speaker never stays on.
  con.SpeakerGate(false);
  return played;
}

bool PlayMusic(Console& con, const std::string& tune, MusicState& state) {
  return PlayNotes(con, ParseMusic(tune, state));
}

}  // namespace ql3
