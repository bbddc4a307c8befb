// The tune language and the tune files. The player's settings stay in
// their ranges whatever a tune says, a tune parses the same every time,
// playing it takes the time its notes add up to and leaves the speaker
// off; a tune file that passes its check yields a "[title]" line and a
// tune line of that file.
#include <memory>
#include <string>

#include "console.h"
#include "fuzz_support.h"
#include "headless.h"
#include "music.h"
#include "jukebox.h"
#include "textcode.h"

namespace {

using ql3::fuzz::Check;

void CheckTune(const std::string& tune) {
  ql3::MusicState st;
  auto notes = ql3::ParseMusic(tune, st);
  Check(st.tempo >= 32 && st.octave >= 0 && st.octave <= 6 && st.length >= 1 && st.length <= 64 &&
            st.fraction >= 6 && st.fraction <= 8,
        "settings out of range");
  ql3::MusicState again;
  Check(ql3::ParseMusic(tune, again) == notes, "a tune parsed twice differs");
  long double units = 0;
  for (const auto& n : notes) {
    Check(n.sound >= 0 && n.silence >= 0, "a note of negative length");
    Check(n.frequency >= 0, "a negative frequency");
    units += n.sound + n.silence;
  }
  auto* hb = new ql3::HeadlessBackend;
  ql3::Console con{std::unique_ptr<ql3::Backend>(hb)};
  uint64_t t0 = hb->NowMicros();
  ql3::PlayNotes(con, notes);
  long double took = (long double)(hb->NowMicros() - t0);
  long double want = units * 1e10L / (182065.0L * ql3::kMusicUnitsPerTick);
  // Each pause is rounded down to a whole microsecond.
  Check(took <= want + 0.5L && took >= want - 2.0L * (long double)notes.size() - 0.5L,
        "playing took another time", std::to_string((double)took) + " vs " + std::to_string((double)want));
  Check(!con.SpeakerGateOpen(), "the speaker sounds after the tune");
}

// Whether `line` is a whole line of the file (CR LF, LF and CR end lines),
// read in the file's own encoding.
bool HasLine(const std::string& file, const std::string& line) {
  const ql3::TextForm form = ql3::DecideTextForm(file);
  for (size_t p = 0; p <= file.size();) {
    size_t end = file.find_first_of("\r\n", p);
    if (end == std::string::npos) break;
    std::string_view raw(file.data() + p, end - p);
    if (p == 0 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
    if (ql3::DecodeText(raw, form) == line) return true;
    p = end + (file.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return false;
}

}  // namespace

// A tune, then "\n===\n", then a tune file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = ql3::fuzz::Split(data, size, 2);
  CheckTune(parts[0]);

  const std::string path = ql3::fuzz::ScratchDir() + "FUZZ.TUN";
  ql3::fuzz::WriteFile(path, parts[1]);
  ql3::JukeboxState state;
  std::string title, tune;
  ql3::PlayJukebox(state, path, title, tune);
  if (state.error) {
    Check(title.empty() && tune.empty(), "a bad tune file gave a tune");
    return 0;
  }
  Check(state.tunes > 0, "a good tune file without tunes");
  Check(title.find('[') != std::string::npos && title.find(']') != std::string::npos, "title", title);
  Check(tune.find_first_of("[]") == std::string::npos, "a tune with brackets", tune);
  Check(HasLine(parts[1], title) && HasLine(parts[1], tune), "title or tune not a line of the file");
  CheckTune(tune);
  return 0;
}
