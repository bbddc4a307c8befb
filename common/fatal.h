// The one way a program ends early: a file operation that fails when it
// should not. Thrown up to main, which gives the terminal back and prints
// the report.
#pragma once

#include <stdexcept>
#include <string>

namespace ql3 {

struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "Cannot <action> <name>: <system reason>"
std::string FileErrorText(const std::string& action, const std::string& name, int err);
[[noreturn]] void ThrowFileError(const std::string& action, const std::string& name, int err);

}  // namespace ql3
