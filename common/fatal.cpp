// File error texts and the fatal-stop note that main repeats on stderr.
#include "fatal.h"

#include <cstdio>
#include <cstring>

#include "textcode.h"

namespace ql3 {

namespace {
// The message that NoteFatalStop keeps until TakeFatalStop empties it; there is one per process,
// and the last note wins.
std::string gFatalStop;
}  // namespace

std::string ReasonText(int err) {
  if (err == kErrNotAFile) return "not a regular file";
  if (err == kErrReadOnly) return "read-only file";
  return std::strerror(err);
}

std::string FileErrorText(const std::string& action, const std::string& name, int err) {
  return "Cannot " + action + " " + name + ": " + ReasonText(err);
}

void ThrowFileError(const std::string& action, const std::string& name, int err) {
  throw FatalError(FileErrorText(action, name, err));
}

void NoteFatalStop(const std::string& text) {
  // Only spaces are trimmed; an all-blank text has no b and is stored empty, so ReportFatalStop
  // prints nothing for it.
  size_t b = text.find_first_not_of(' ');
  size_t e = text.find_last_not_of(' ');
  gFatalStop = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

std::string TakeFatalStop() {
  std::string text;
  // The swap hands out the text and leaves the stored one empty, so a stop is reported at most
  // once.
  text.swap(gFatalStop);
  return text;
}

void ReportFatalStop(const char* program) {
  std::string text = TakeFatalStop();
  // The text passes through LocaleText before it is written.
  if (!text.empty()) std::fprintf(stderr, "%s: %s\n", program, LocaleText(text).c_str());
}

}  // namespace ql3
