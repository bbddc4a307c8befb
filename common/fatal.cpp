#include "fatal.h"

#include <cstring>

namespace ql3 {

std::string FileErrorText(const std::string& action, const std::string& name, int err) {
  return "Cannot " + action + " " + name + ": " + std::strerror(err);
}

void ThrowFileError(const std::string& action, const std::string& name, int err) {
  throw FatalError(FileErrorText(action, name, err));
}

}  // namespace ql3
