// Test helpers for the dialogs, the line editor and the list picker: a
// headless backend that keeps a copy of every screen it was asked to show,
// so a test can look at what a dialog showed while it waited.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "headless.h"

namespace ql3::testkit {

class RecordingBackend : public HeadlessBackend {
 public:
  void Present(const Frame& frame) override {
    HeadlessBackend::Present(frame);
    if (frame.screen != nullptr && shots.size() < 20000) shots.push_back(*frame.screen);
  }
  // The last screen shown for which `pred` holds; nullptr when none.
  const Screen* LastShown(const std::function<bool(const Screen&)>& pred) const {
    for (auto it = shots.rbegin(); it != shots.rend(); ++it)
      if (pred(*it)) return &*it;
    return nullptr;
  }
  std::vector<Screen> shots;
};

// Characters of `s` from (row, col), `n` cells.
inline std::string TextAt(const Screen& s, int row, int col, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>(s.Get(row, col + i).ch);
  return out;
}
inline std::string TextAt(Console& con, int row, int col, int n) {
  return TextAt(con.screen(), row, col, n);
}

// Fills the screen with a pattern of characters and attributes that no
// dialog writes, so that any cell left changed shows.
inline void FillPattern(Console& con) {
  for (int r = 1; r <= con.Rows(); ++r)
    for (int c = 1; c <= con.Cols(); ++c)
      con.screen().Set(r, c,
                       Cell{static_cast<uint8_t>('a' + (r * 7 + c) % 26),
                            static_cast<uint8_t>(1 + (r + c) % 14)});
}

// A console on a recording backend; `hb` scripts it.
struct Rig {
  RecordingBackend* hb = new RecordingBackend;
  Console con{std::unique_ptr<Backend>(hb)};
};

}  // namespace ql3::testkit
