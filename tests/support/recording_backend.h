// A headless backend that keeps every distinct screen it was asked to show,
// with the virtual time it was shown and the end of the last sleep while it
// was up, so a test can read what came and went (a message, a dialog behind
// a question, the run of the highlight) and how long it stayed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "headless.h"

namespace ql3::testing {

class RecordingBackend : public HeadlessBackend {
 public:
  struct Shot {
    uint64_t micros = 0;  // when it was first shown
    uint64_t slept = 0;   // the end of the last sleep while it was up
    Screen screen;
  };
  // One showing of a text: from the screen that first had it to the one
  // that no longer did (or now, when it is still up).
  struct Showing {
    uint64_t from = 0, until = 0, slept = 0;
  };

  RecordingBackend();

  void Present(const Frame& frame) override;
  void SleepMicros(uint64_t us) override;

  const std::vector<Shot>& Shots() const { return shots_; }
  // Whether any frame shown so far had the text cursor on.
  bool CursorEverShown() const { return cursorEverShown_; }
  void Forget() { shots_.clear(); }

  // The last screen shown for which `pred` holds; nullptr when none.
  const Screen* LastShown(const std::function<bool(const Screen&)>& pred) const;

  // Queries by text look on `row`, or on every row when it is 0.
  bool Saw(const std::string& text, int row = 0) const;
  std::vector<Showing> Showings(const std::string& text, int row = 0);
  // How many times `text` appeared.
  int TimesShown(const std::string& text, int row = 0);
  // Timer ticks the first showing stayed up, counted as the console counts
  // them (to the end of its last pause); -1 when it never was shown.
  int TicksShown(const std::string& text, int row = 0);
  // Each showing's length in ticks, from screen to screen.
  std::vector<double> TicksEachShowing(const std::string& text, int row = 0);
  // The texts of `watched` in the order they appeared, each time they did.
  std::vector<std::string> Appearances(const std::vector<std::string>& watched, int row = 0) const;

 private:
  // The console's tick count: 18.2065 ticks a second from its creation.
  uint64_t Tick(uint64_t micros) const;
  uint64_t epoch_;
  std::vector<Shot> shots_;
  bool cursorEverShown_ = false;
};

// A console on a recording backend; `hb` scripts it.
struct Rig {
  RecordingBackend* hb = new RecordingBackend;
  Console con{std::unique_ptr<Backend>(hb)};
};

}  // namespace ql3::testing
