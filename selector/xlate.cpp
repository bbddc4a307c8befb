// Xlate: the translation table.
#include "xlate.h"

#include "lineends.h"
#include "selector.h"
#include "sysfile.h"

namespace ql3 {

namespace {

// Every letter must be in the table; L comes before K in the check, so a
// table missing both names L.
const char kLetterList[] = "ABCDEFGHIJLKMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

std::string XlateLine(const std::string& bytes) { return FirstLine(bytes); }

XlateCheck CheckXlateFile(const std::optional<std::string>& file) {
  XlateCheck c;
  if (!file) {
    c.messages.push_back(" QL3.XLT file not found. Can't Xlate. ");
    return c;
  }
  std::string line = XlateLine(*file);
  c.usable = true;
  if (line.size() != 52) {
    c.messages.push_back(" Incomplete Xlate table. Can't Xlate. ");
    c.usable = false;
  }
  for (const char* p = kLetterList; *p != '\0'; ++p) {
    if (line.find(*p) == std::string::npos) {
      c.messages.push_back(" Missing letter in Xlate table: " + std::string(1, *p) + " ");
      c.usable = false;
      break;
    }
  }
  return c;
}

std::string XlateText(const std::string& line, const std::string& text) {
  std::string out = text;
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = line[size_t(ch - 'A')];
    else if (ch >= 'a' && ch <= 'z') ch = line[size_t(ch - 'a' + 26)];
  }
  return out;
}

bool Xlate(Selector& s) {
  TransformState& t = s.transform;
  if (!t.XlateEnabled) return false;
  // Read again on every use, so an edited table is seen at once.
  std::string path = ResolvePath(s.tagDir + "QL3.XLT");
  std::optional<std::string> file;
  if (FileLength(path) >= 0) file = ReadTextFile(path);
  XlateCheck check = CheckXlateFile(file);
  for (const auto& m : check.messages) MessageWait(s, m);
  if (!check.usable) {
    t.XlateEnabled = false;
    return false;
  }
  t.WorkingText = XlateText(XlateLine(*file), t.WorkingText);
  return true;
}

}  // namespace ql3
