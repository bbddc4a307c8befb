// The key decoder: bytes fed in pieces decode as the same events as the
// same bytes in one read, and nothing waits after the ESC timeout.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "term_keys.h"

namespace {

std::string Describe(const std::vector<ql3::InputEvent>& events) {
  std::string s;
  for (const auto& e : events) {
    s += std::to_string(int(e.kind)) + ":" + std::to_string(e.key) + ":" +
         std::to_string(e.mods.shift) + std::to_string(e.mods.ctrl) + std::to_string(e.mods.alt) +
         ":" + std::to_string(e.buttons) + "@" + std::to_string(e.row) + "," +
         std::to_string(e.col) + " ";
  }
  return s;
}

}  // namespace

// The first byte seeds the piece sizes (1 to 16 bytes); the rest is what
// the terminal sent.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint32_t seed = data[0];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  ql3::KeyDecoder whole;
  std::vector<ql3::InputEvent> a;
  whole.Feed(bytes, a);
  whole.Flush(a);
  ql3::fuzz::Check(!whole.Pending(), "bytes wait after the timeout");

  ql3::KeyDecoder pieces;
  std::vector<ql3::InputEvent> b;
  for (size_t pos = 0; pos < bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    size_t n = 1 + (seed >> 16) % 16;
    pieces.Feed(std::string_view(bytes).substr(pos, n), b);
    pos += n;
  }
  pieces.Flush(b);

  std::string da = Describe(a), db = Describe(b);
  ql3::fuzz::Check(da == db, "pieces decode differently", "\nwhole:  " + da + "\npieces: " + db);
  for (const auto& e : a) {
    if (e.kind == ql3::InputEvent::kMouse) ql3::fuzz::Check(e.row >= 1 && e.col >= 1, "mouse cell");
  }
  return 0;
}
