// A selector home whose console remembers what the message box row showed,
// with the virtual time of each showing, so a test can read messages that
// have come and gone and how long they stayed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "selector_fixture.h"

namespace ql3::testing {

class RecordingBackend : public HeadlessBackend {
 public:
  struct Shot {
    uint64_t micros;    // when it was first shown
    uint64_t slept;     // the end of the last sleep while it was up
    std::string row;    // row 8, where the message box and the questions open
  };

  RecordingBackend() : epoch_(NowMicros()) {}

  void Present(const Frame& frame) override {
    HeadlessBackend::Present(frame);
    std::string row;
    for (int c = 1; c <= frame.screen->Cols(); ++c) row += char(frame.screen->Get(8, c).ch);
    if (shots_.empty() || shots_.back().row != row) shots_.push_back({NowMicros(), 0, row});
  }
  void SleepMicros(uint64_t us) override {
    HeadlessBackend::SleepMicros(us);
    if (!shots_.empty()) shots_.back().slept = NowMicros();
  }

  // Timer ticks that `text` stayed on row 8 the first time it was shown,
  // counted as the console counts them; -1 when it never was.
  int TicksShown(const std::string& text) const {
    for (size_t i = 0; i < shots_.size(); ++i) {
      if (shots_[i].row.find(text) == std::string::npos) continue;
      uint64_t end = shots_[i].slept;
      for (size_t j = i + 1; j < shots_.size() && shots_[j].row.find(text) != std::string::npos; ++j)
        end = std::max(end, shots_[j].slept);
      return int(Tick(end) - Tick(shots_[i].micros));
    }
    return -1;
  }
  int TimesShown(const std::string& text) const {
    int n = 0;
    bool up = false;
    for (const Shot& s : shots_) {
      bool here = s.row.find(text) != std::string::npos;
      if (here && !up) ++n;
      up = here;
    }
    return n;
  }
  void Forget() { shots_.clear(); }

 private:
  // The console's tick count: 18.2065 ticks a second from its creation.
  uint64_t Tick(uint64_t micros) const {
    return micros < epoch_ ? 0 : (micros - epoch_) * 182065 / 10'000'000'000ull;
  }
  uint64_t epoch_;
  std::vector<Shot> shots_;
};

class SelectorMessages : public SelectorHome {
 protected:
  SelectorMessages() {
    rec_ = new RecordingBackend;
    hb_ = rec_;
    con_.reset(new Console(std::unique_ptr<Backend>(rec_)));
  }
  // A question empties the keyboard before it waits, so its answer is
  // typed well after everything before it has been read.
  void Answer(int key) {
    hb_->Wait(200);
    hb_->Key(key);
  }
  RecordingBackend* rec_ = nullptr;
};

}  // namespace ql3::testing
