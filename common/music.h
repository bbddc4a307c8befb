// The music player: a tune in the music language becomes speaker sound.
//
// The language: T tempo, O octave, < and >, L default length, ML/MN/MS
// legato/normal/staccato, P pause, N note number, and the notes A to G with
// "#", "+" or "-" and a length of their own. Characters up to code 32 are
// skipped, letters may be in either case, anything else is ignored.
//
// Time is counted in units of 1/54 timer tick (about 1.02 ms): a note of
// length n lasts ((30720 / tempo) * 8) / n units, of which it sounds
// fraction/8 (7 normal, 8 legato, 6 staccato).
#pragma once

#include <string>
#include <vector>

#include "console.h"

namespace ql3 {

// The player's settings; they carry over from one tune to the next.
struct MusicState {
  int tempo = 120;
  int octave = 4;    // 0..6
  int length = 4;    // default note length 1..64 (4 = a quarter note)
  int fraction = 7;  // sounding eighths of a note: 8 legato, 7 normal, 6 staccato
};

// One note or pause as the speaker plays it.
struct MusicNote {
  long frequency = 0;  // Hz; below 37 the note is silent
  int sound = 0;       // units of 1/54 tick with the speaker on
  int silence = 0;     // units of 1/54 tick with the speaker off afterwards
  bool operator==(const MusicNote&) const = default;
};

inline constexpr int kMusicUnitsPerTick = 54;
inline constexpr long kMusicLowestFrequency = 37;
// The timer's dividend for music notes.
inline constexpr long kMusicDividend = 1192730;

// Turns a tune into its notes, updating the player's settings as the tune
// sets them.
std::vector<MusicNote> ParseMusic(const std::string& tune, MusicState& state);

// The frequency of semitone `step` (0 = C ... 11 = B; -1 is C flat, 12 is
// B sharp) in `octave` 0..6.
long NoteFrequency(int step, int octave);

// Plays the notes on the console's speaker and returns when they have
// ended, or when Esc is typed (false; the Esc is taken); the speaker is off
// afterwards. A legato note (no silence) keeps the speaker on into the next
// note. Every note is timed from the start of the tune, so a late wait
// (a loaded machine) is made up by the next one instead of adding up.
bool PlayNotes(Console& con, const std::vector<MusicNote>& notes);

// Parses and plays a tune; false when Esc stopped it.
bool PlayMusic(Console& con, const std::string& tune, MusicState& state);

}  // namespace ql3
