// Xlate: the translation table QL3.XLT in the tag directory swaps every
// letter of the tagline for the letter the table gives it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ql3 {

struct Selector;

// The checks of a table line, in order: the messages to show (each waits
// for a key) and whether the table may be used.
struct XlateCheck {
  std::vector<std::string> messages;
  bool usable = false;
};

// `file` holds the bytes of QL3.XLT, or nothing when there is no such file.
XlateCheck CheckXlateFile(const std::optional<std::string>& file);
// The first line of the file: up to its first carriage return.
std::string XlateLine(const std::string& bytes);
// A-Z and a-z replaced from a usable 52-character line.
std::string XlateText(const std::string& line, const std::string& text);

// X in the transform menu: true when the tagline was translated (the
// result is then in the working text).
bool Xlate(Selector& s);

}  // namespace ql3
