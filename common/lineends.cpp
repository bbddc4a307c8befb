// Splitting text into lines at CR LF, LF or CR.
#include "lineends.h"

namespace ql3 {

namespace {

// The end of the line that starts at `from`, and where the next one starts.
size_t LineEnd(std::string_view bytes, size_t from, size_t& next) {
  size_t at = bytes.find_first_of("\r\n", from);
  if (at == std::string_view::npos) {
    next = bytes.size();
    return bytes.size();
  }
  next = at + 1;
  if (bytes[at] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
  return at;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t next = 0;
    size_t end = LineEnd(bytes, start, next);
    lines.emplace_back(bytes.substr(start, end - start));
    start = next;
  }
  return lines;
}

std::string FirstLine(std::string_view bytes) {
  size_t next = 0;
  return std::string(bytes.substr(0, LineEnd(bytes, 0, next)));
}

std::string_view LineEndStyle(std::string_view bytes) {
  size_t next = 0;
  size_t end = LineEnd(bytes, 0, next);
  return end == bytes.size() ? kDosLineEnd : bytes.substr(end, next - end);
}

bool EndsWithLineEnd(std::string_view bytes) {
  return bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n';
}

}  // namespace ql3
