// The key decoder: the bytes a terminal sends -> PC key and mouse events.
//
// Pure and table-driven; the terminal backend feeds it what read() returned.
// A sequence cut off at the end of the bytes waits for more; when no more
// bytes come within kEscTimeoutMicros the backend calls Flush and what waits
// is taken as typed (a lone ESC is the Esc key).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console_types.h"

namespace ql3 {

// How long a lone ESC waits for the rest of a sequence.
constexpr uint64_t kEscTimeoutMicros = 30'000;

class KeyDecoder {
 public:
  // Decodes every complete key or mouse report; keeps an unfinished tail.
  void Feed(std::string_view bytes, std::vector<InputEvent>& out);
  // True while bytes wait for the rest of a sequence.
  bool Pending() const { return !pending_.empty(); }
  // The ESC timeout passed: decodes what waits as typed.
  void Flush(std::vector<InputEvent>& out);
  // Mouse buttons held, as the reports so far say (kButton* bits).
  int Buttons() const { return buttons_; }

 private:
  // Decodes one event at the start of `s`: the bytes used, 0 when `s` is the
  // start of a longer sequence (only when !final).
  size_t DecodeOne(std::string_view s, bool final, std::vector<InputEvent>& out);
  size_t DecodeCsi(std::string_view s, bool final, std::vector<InputEvent>& out);
  void DecodeSs3(char k, ShiftState mods, std::vector<InputEvent>& out);
  size_t DecodeX10Mouse(std::string_view s, std::vector<InputEvent>& out);
  void Mouse(int b, int x, int y, bool release, std::vector<InputEvent>& out);
  void Run(bool final, std::vector<InputEvent>& out);

  std::string pending_;
  // pending_ starts with the stand-in of an over-long control sequence
  // whose end has not come yet; it is dropped when it ends.
  bool overlong_ = false;
  size_t keep_ = 0;  // set by DecodeCsi: the stand-in's length
  int buttons_ = 0;
};

}  // namespace ql3
