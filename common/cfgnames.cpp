// Which file names the configuration's fixed fields can hold.
#include "cfgnames.h"

#include "sysfile.h"
#include "textcode.h"

namespace ql3 {

// Any ".." is refused, even inside a name such as "A..B".
bool IsPlainFileName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

std::string RefusedNameText(const std::string& name, const std::string& then) {
  // A name longer than 24 characters is cut to 21 and followed by "...", so the name as shown is
  // never longer than 24.
  std::string shown = name.size() <= 24 ? name : name.substr(0, 21) + "...";
  return " " + shown + " is not a file name - " + then + " ";
}

bool FitsConfigField(const std::string& name, size_t width) {
  return !name.empty() && name.size() <= width && name.back() != ' ';
}

// The prefix test is textual; resolving both paths then confirms that the rebuilt name finds the
// same file. Only the last extension is dropped, so "A.B.TAG" gives "A.B".
std::optional<std::string> RecordableBaseName(const std::string& path, const std::string& dir,
                                              const std::string& ext, size_t width) {
  if (path.compare(0, dir.size(), dir) != 0) return std::nullopt;
  std::string name = path.substr(dir.size());
  size_t dot = name.find_last_of('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  // The field holds the name in code page 437 characters.
  std::string field = RecordableName(base);
  if (!FitsConfigField(field, width) || ResolvePath(dir + base + ext) != ResolvePath(path))
    return std::nullopt;
  return field;
}

}  // namespace ql3
