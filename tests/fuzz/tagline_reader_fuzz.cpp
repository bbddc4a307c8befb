// The line reader against a plain model of its lines: CR LF, LF and CR
// each end a line; a stretch of a whole buffer without a line end comes out
// in buffer-sized pieces (in a UTF-8 file cut before a character the
// buffer holds only part of); the text after the last line end is the
// tail, less one Ctrl-Z at the very end. The file's encoding is decided on
// the whole file, a UTF-8 byte-order mark is left out, and each line of a
// UTF-8 file is decoded, its own bytes kept beside it. Reading the file
// again from the top gives the same lines.
#include <string>
#include <vector>

#include "tagline_reader.h"
#include "fuzz_support.h"
#include "textcode.h"

namespace {

// The lines' bytes as in the file.
std::vector<std::string> ModelLines(const std::string& file, const ql3::TextForm& form) {
  const std::string f = form.bom ? file.substr(ql3::kUtf8Bom.size()) : file;
  std::vector<std::string> lines;
  const size_t n = f.size(), buffer = size_t(ql3::kLineBufferSize);
  size_t p = 0;
  while (p < n) {
    size_t end = f.find_first_of("\r\n", p);
    if (end != std::string::npos && end < p + buffer) {
      lines.push_back(f.substr(p, end - p));
      p = end + (f.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    } else if (p + buffer < n) {
      size_t cut = buffer;
      if (form.Utf8()) cut -= ql3::IncompleteUtf8Tail(std::string_view(f).substr(p, buffer));
      lines.push_back(f.substr(p, cut));
      p += cut;
    } else {
      break;
    }
  }
  std::string tail = p < n ? f.substr(p) : "";
  if (!tail.empty() && tail.back() == 26) tail.pop_back();
  lines.push_back(tail);
  return lines;
}

std::vector<std::string> ReadAll(ql3::LineReader& r, const std::string& path,
                                 std::vector<std::string>* raw = nullptr) {
  std::vector<std::string> lines;
  int eof = 0;
  do {
    lines.push_back(ql3::ReadTagLine(r, path, eof));
    if (raw != nullptr) raw->push_back(r.raw);
    if (lines.size() > 1'000'000) ql3::fuzz::Fail("the reader does not end");
  } while (eof == 0);
  return lines;
}

std::string Show(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "[" + std::to_string(l.size()) + "]";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::string path = ql3::fuzz::ScratchDir() + "LINES.TAG";
  ql3::fuzz::WriteFile(path, file);
  ql3::LineReader reader;
  std::vector<std::string> raw;
  auto first = ReadAll(reader, path, &raw);
  const ql3::TextForm form = ql3::DecideTextForm(file);
  ql3::fuzz::Check(reader.form == form, "the encoding differs from the whole file's");
  auto model = ModelLines(file, form);
  ql3::fuzz::Check(raw == model, "lines differ from the model", Show(raw) + " vs " + Show(model));
  for (size_t i = 0; i < model.size(); ++i)
    ql3::fuzz::Check(first[i] == ql3::DecodeText(model[i], form), "a line is not decoded",
                     std::to_string(i));
  ql3::fuzz::Check(reader.error == 0 && !reader.open, "reader left open or failed");
  ql3::fuzz::Check(ReadAll(reader, path) == first, "a second reading differs");
  return 0;
}
