// Frame files and the translation table: whatever a frame file holds, every
// framed line of a tagline (as typed or translated) fits the 50-character
// record and the framer steps through the definitions one per call to the
// last; a usable table changes letters only and keeps the length; the
// ASCII framer keeps a short tagline within 50 characters.
#include <optional>
#include <string>

#include "ascii_frame.h"
#include "framer.h"
#include "fuzz_support.h"
#include "xlate.h"

namespace {

using ql3::fuzz::Check;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void FrameAll(const std::string& file, const std::string& text) {
  ql3::FramerCache cache;
  int index = 0;
  for (int call = 1;; ++call) {
    Check(call <= ql3::kMaxFrameDefinitions + 1, "the framer never says last");
    std::string out;
    bool last = false, partial = false;
    const int before = index;
    ql3::FRAMER(cache, file, text, out, index, last, partial);
    if (index == before) {
      Check(call == 1, "definitions ran out before the last");
      return;
    }
    Check(index == before + 1, "the framer skipped a definition");
    Check(out.size() <= 50, "a framed line longer than 50 characters", out);
    Check(!partial || out.empty(), "a partial frame with text");
    if (last) return;
  }
}

}  // namespace

// The tagline, "\n===\n", the frame file, "\n===\n", the translation table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = ql3::fuzz::Split(data, size, 3);
  const std::string text = parts[0].substr(0, 50);
  const std::string frm = ql3::fuzz::ScratchDir() + "FUZZ.FRM";
  ql3::fuzz::WriteFile(frm, parts[1]);
  FrameAll(frm, text);

  ql3::XlateCheck check = ql3::CheckXlateFile(std::optional<std::string>(parts[2]));
  if (check.usable) {
    const std::string line = ql3::XlateLine(parts[2]);
    Check(line.size() >= 52, "a usable table shorter than 52 letters");
    const std::string out = ql3::XlateText(line, text);
    Check(out.size() == text.size(), "the translation changed the length");
    for (size_t i = 0; i < text.size(); ++i)
      Check(IsLetter(text[i]) || out[i] == text[i], "a character other than a letter changed");
    FrameAll(frm, out);
  }

  if (text.size() <= 46 && !parts[1].empty()) {
    for (bool mirror : {false, true})
      Check(ql3::AsciiFrameLine(parts[1][0], text, mirror).size() <= 50, "an ASCII frame too long");
  }
  return 0;
}
