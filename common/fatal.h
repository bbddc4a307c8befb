// The one way a program ends early: a file operation that fails when it
// should not. Thrown up to main, which gives the terminal back and prints
// the report. Also the fatal stops of the programs themselves, remembered
// so that main can repeat them on standard error once the terminal is back.
#pragma once

#include <stdexcept>
#include <string>

namespace ql3 {

struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Exit statuses: a normal end, a fatal stop of the program (configuration
// missing, no tag file, ...), a system error (FatalError).
inline constexpr int kExitNormal = 0;
inline constexpr int kExitFatalStop = 1;
inline constexpr int kExitSystemError = 2;

// The reason given for a file that is a directory, FIFO or device where a
// data file was expected.
inline constexpr int kErrNotAFile = 0x10000;
// The reason given for a data file the user may not write (the mode bits
// count, so a privileged user is refused too): it is never replaced.
inline constexpr int kErrReadOnly = 0x10001;

// The system's reason for `err`, or "not a regular file", "read-only file".
std::string ReasonText(int err);
// "Cannot <action> <name>: <system reason>"
std::string FileErrorText(const std::string& action, const std::string& name, int err);
[[noreturn]] void ThrowFileError(const std::string& action, const std::string& name, int err);

// Remembers the message of a fatal stop (blanks around it removed).
void NoteFatalStop(const std::string& text);
// The message noted last, empty when there was none; clears it.
std::string TakeFatalStop();
// Writes "<program>: <message>" to standard error when a stop was noted.
void ReportFatalStop(const char* program);

}  // namespace ql3
