// ql3cfg's picture sources. A source the compiler takes, written out again
// from its picture (each glyph in its Unicode form, one legend letter per
// attribute), compiles to the same 4000 bytes; a source it refuses says
// on which line.
#include <map>
#include <string>

#include "cp437.h"
#include "fuzz_support.h"
#include "picsource.h"

namespace {

using ql3::fuzz::Check;

std::string Hex(int v) {
  const char* digits = "0123456789ABCDEF";
  return {digits[v >> 4], digits[v & 15]};
}

std::string WriteSource(const ql3::Picture& pic) {
  // Legend letters: any byte that is not blank space.
  std::string letters;
  for (int b = 33; b < 256; ++b)
    if (b != 127) letters += char(b);
  std::map<int, char> letterOf;
  std::string legend = "legend\n";
  for (int r = 1; r <= ql3::kPictureRows; ++r)
    for (int c = 1; c <= ql3::kPictureCols; ++c) {
      int a = ql3::PictureAttr(pic, r, c);
      if (letterOf.count(a)) continue;
      char l = letters.at(letterOf.size());
      letterOf[a] = l;
      legend += std::string(1, l) + " " + Hex(a) + "\n";
    }
  std::string text = "text\n", colours = "colours\n";
  for (int r = 1; r <= ql3::kPictureRows; ++r) {
    for (int c = 1; c <= ql3::kPictureCols; ++c) {
      ql3::AppendCp437Utf8(text, uint8_t(ql3::PictureChar(pic, r, c)));
      colours += letterOf[ql3::PictureAttr(pic, r, c)];
    }
    text += "\n";
    colours += "\n";
  }
  return "# written again\n" + legend + text + colours;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto pic = ql3::ParsePicture(source, &error);
  if (!pic) {
    Check(error.rfind("line ", 0) == 0, "a refusal without its line", error);
    return 0;
  }
  std::string again = WriteSource(*pic);
  std::string error2;
  auto pic2 = ql3::ParsePicture(again, &error2);
  Check(pic2.has_value(), "the picture written out is refused", error2);
  Check(*pic2 == *pic, "the picture written out compiles differently");
  return 0;
}
