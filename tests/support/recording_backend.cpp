// The recording backend's log of screens and the queries over it.
#include "recording_backend.h"

#include <algorithm>

#include "screen_text.h"

namespace ql3::testing {

namespace {

// With row > 0 only that row is searched. With 0, every row from 1 to Rows() is searched, stopping
// at the first match.
bool Shows(const Screen& s, const std::string& text, int row) {
  if (row > 0) return RowText(s, row).find(text) != std::string::npos;
  for (int r = 1; r <= s.Rows(); ++r)
    if (RowText(s, r).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

RecordingBackend::RecordingBackend() : epoch_(NowMicros()) {}

void RecordingBackend::Present(const Frame& frame) {
  HeadlessBackend::Present(frame);
  cursorEverShown_ = cursorEverShown_ || frame.cursorVisible;
  if (frame.screen == nullptr) return;
  const Screen& s = *frame.screen;
  // A screen whose rows and cells equal the last recorded shot is dropped. So each shot is a
  // change, and its micros is when that change first appeared.
  if (!shots_.empty() && shots_.back().screen.Rows() == s.Rows() &&
      shots_.back().screen.cells() == s.cells())
    return;
  shots_.push_back({NowMicros(), 0, s});
}

void RecordingBackend::SleepMicros(uint64_t us) {
  HeadlessBackend::SleepMicros(us);
  // Only the latest shot is stamped, with the time the sleep ended. A sleep before any shot is
  // recorded leaves nothing.
  if (!shots_.empty()) shots_.back().slept = NowMicros();
}

const Screen* RecordingBackend::LastShown(const std::function<bool(const Screen&)>& pred) const {
  for (auto it = shots_.rbegin(); it != shots_.rend(); ++it)
    if (pred(it->screen)) return &it->screen;
  return nullptr;
}

bool RecordingBackend::Saw(const std::string& text, int row) const {
  return std::any_of(shots_.begin(), shots_.end(),
                     [&](const Shot& s) { return Shows(s.screen, text, row); });
}

// Finds the edges of each showing. With shots A and B showing the text and C not, there is one
// Showing: from A's time until C's time, with slept the later of A's and B's sleeps. A text still
// up at the end gets until = now.
std::vector<RecordingBackend::Showing> RecordingBackend::Showings(const std::string& text,
                                                                  int row) {
  std::vector<Showing> out;
  bool up = false;
  for (const Shot& s : shots_) {
    bool here = Shows(s.screen, text, row);
    if (here && !up) out.push_back({s.micros, 0, 0});
    if (!here && up) out.back().until = s.micros;
    if (here) out.back().slept = std::max(out.back().slept, s.slept);
    up = here;
  }
  if (up) out.back().until = NowMicros();
  return out;
}

int RecordingBackend::TimesShown(const std::string& text, int row) {
  return int(Showings(text, row).size());
}

int RecordingBackend::TicksShown(const std::string& text, int row) {
  auto shown = Showings(text, row);
  if (shown.empty()) return -1;
  // Measured from first shown to the end of its last sleep, not to the next screen, matching how
  // the console counts a pause.
  return int(Tick(shown[0].slept) - Tick(shown[0].from));
}

std::vector<double> RecordingBackend::TicksEachShowing(const std::string& text, int row) {
  constexpr double kTickMicros = 1e6 / 18.2065;
  std::vector<double> out;
  for (const Showing& s : Showings(text, row))
    out.push_back(double(s.until - s.from) / kTickMicros);
  return out;
}

std::vector<std::string> RecordingBackend::Appearances(const std::vector<std::string>& watched,
                                                       int row) const {
  std::vector<std::string> out;
  std::vector<bool> up(watched.size(), false);
  for (const Shot& s : shots_)
    for (size_t i = 0; i < watched.size(); ++i) {
      bool here = Shows(s.screen, watched[i], row);
      // A text is added each time it goes from absent to present. Texts that appear in the same
      // shot are listed in the order of watched.
      if (here && !up[i]) out.push_back(watched[i]);
      up[i] = here;
    }
  return out;
}

uint64_t RecordingBackend::Tick(uint64_t micros) const {
  // Integer ticks since creation, and times before the epoch count as 0. For 1,000,000 µs: 1e6 ×
  // 182065 / 1e10 = 18.2065, truncated to 18.
  return micros < epoch_ ? 0 : (micros - epoch_) * 182065 / 10'000'000'000ull;
}

}  // namespace ql3::testing
