// ql3cfg's gallery sources. A source the compiler takes gives the 116 bytes
// of a gallery file: a title of plain ASCII padded to 30 characters and a
// blank, then colour items, palettes and styles in range; the same file
// written out again in numbers compiles to the same bytes. A source it
// refuses says on which line.
#include <string>

#include "fuzz_support.h"
#include "gallerysource.h"

namespace {

using ql3::fuzz::Check;

constexpr size_t kItemsAt = 31, kEgaAt = 46, kDacAt = 62, kStylesAt = 110;
const char* const kStyleKeys[] = {"FrameStyle", "ThumbChar", "TrackChar",
                                  "UpArrowChar", "DownArrowChar", "PointerChar"};

int At(const std::string& b, size_t i) { return uint8_t(b[i]); }

std::string WriteSource(const std::string& b) {
  std::string title = b.substr(0, 30);
  title.erase(title.find_last_not_of(' ') + 1);
  std::string s = "title " + title + "\n";
  for (size_t i = 0; i < 15; ++i) {
    int v = At(b, kItemsAt + i);
    s += std::string(ql3::kGalleryItemKeys[i]) + " " + std::to_string(v % 16) + " on " +
         std::to_string(v / 16) + "\n";
  }
  s += "ega";
  for (size_t e = 0; e < 16; ++e) s += " " + std::to_string(At(b, kEgaAt + e));
  s += "\n";
  for (size_t e = 0; e < 16; ++e) {
    s += "dac " + std::to_string(e);
    for (size_t c = 0; c < 3; ++c) s += " " + std::to_string(At(b, kDacAt + 3 * e + c));
    s += "\n";
  }
  for (size_t k = 0; k < 6; ++k) s += std::string(kStyleKeys[k]) + " " + std::to_string(At(b, kStylesAt + k)) + "\n";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto bytes = ql3::CompileGallery(source, &error);
  if (!bytes) {
    Check(error.rfind("line ", 0) == 0, "a refusal without its line", error);
    return 0;
  }
  const std::string& b = *bytes;
  Check(b.size() == ql3::kGalleryFileBytes, "not 116 bytes", std::to_string(b.size()));
  Check(b[30] == ' ', "no blank after the title");
  for (size_t i = 0; i < 30; ++i) Check(At(b, i) >= 32 && At(b, i) <= 126, "title not plain ASCII");
  Check(b[0] != ' ', "an empty title");
  for (size_t e = 0; e < 16 + 48; ++e) Check(At(b, kEgaAt + e) <= 63, "palette level over 63");
  Check(At(b, kStylesAt) <= 10, "frame style over 10");
  std::string error2;
  auto again = ql3::CompileGallery(WriteSource(b), &error2);
  Check(again.has_value(), "the gallery written out is refused", error2);
  Check(*again == b, "the gallery written out compiles differently");
  return 0;
}
