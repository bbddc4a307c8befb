// Importing a collection of sayings as tag files, and exporting a tag file
// as a fortune file.
#include "import.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <unordered_set>

#include "config.h"
#include "fatal.h"
#include "home.h"
#include "lineends.h"
#include "safefile.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

namespace {

// Besides control bytes, ImportNames turns each of these characters into '_' in a stem; the '.' is
// among them, so "my.odd name" becomes MY_ODD_NAME before it is cut to 8 characters.
constexpr std::string_view kRefusedInNames = " .\"/\\:[]*+,;<=>?|";

// Only spaces and tabs are stripped, at both ends; an all-blank line gives an empty view, which
// the callers treat as no saying.
std::string_view TrimBlanks(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The text of a file, its byte-order mark and one Ctrl-Z at its end left out.
std::string_view Body(std::string_view bytes, const TextForm& form) {
  // The mark is dropped only when DecideTextForm found one, so a file without it loses no bytes
  // here.
  if (form.bom) bytes.remove_prefix(kUtf8Bom.size());
  // Only one trailing Ctrl-Z (byte 26) goes; an earlier one stays in the text.
  if (!bytes.empty() && bytes.back() == 26) bytes.remove_suffix(1);
  return bytes;
}

std::string Plural(int n, const std::string& one, const std::string& many) {
  // For example, 1 with "file" and "files" gives "1 file", and 37 gives "37 files".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The tag directory of the home's QL30.CFG, as its name is on disk.
bool FindTagDirectory(std::string& dir, std::string& err) {
  HomeLocation home = FindHome();
  // A config file of any other length than kConfigSize counts as not found, so the field offset
  // below is never read from a file of another layout.
  if (!home.found || FileLength(home.configPath) != long(kConfigSize)) {
    err =
        "cannot find QL30.CFG (looked in $QL3, the current directory and the program's directory)";
    return false;
  }
  std::optional<std::string> field =
      ReadBytesAt(home.configPath, kPosTagDirectory, kTagDirectoryWidth);
  // A field that cannot be read becomes an empty name, which fails the check below.
  dir = NameOnDisk(TrimRight(field.value_or("")));
  if (dir.empty() || !Exists(dir)) {
    err = "tag directory " + dir + " not found";
    return false;
  }
  // The trailing '/' lets callers append a file name directly.
  if (dir.back() != '/') dir += '/';
  return true;
}

// The name of a file without its directory and its last extension.
std::string Stem(const std::string& path) {
  // For example, "/x/fortunes.txt" gives "fortunes"; a name whose only dot leads, like ".quotes",
  // is kept whole.
  std::string name =
      path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Text from the command line, in code page 437 characters.
std::string FromCommandLine(const std::string& text) {
  return LocaleIsUtf8() ? Utf8ToCp437(text) : text;
}

// The bytes of one imported tag file: the title line in the collection's
// encoding, then the sayings as they were. Code page 437 bytes that would
// read back as UTF-8 go in as UTF-8, so they read back as the same text.
std::string ImportedFile(const std::string& title, const TextForm& form,
                         std::span<const std::string> lines) {
  auto build = [&](const TextForm& f, bool recode) {
    std::string out = f.bom ? std::string(kUtf8Bom) : std::string();
    out += EncodeText(title, f) + std::string(kDosLineEnd);
    for (const std::string& l : lines)
      out += (recode ? Cp437ToUtf8(l) : l) + std::string(kDosLineEnd);
    return out;
  };
  // The first try keeps the collection's own encoding and writes each saying unchanged.
  std::string bytes = build(form, false);
  // If the code page 437 result happens to be valid UTF-8, the file is rebuilt as UTF-8 without a
  // mark, each saying converted, so that a later read does not take it for UTF-8 and show other
  // characters.
  if (!form.Utf8() && HoldsUtf8Text(bytes))
    bytes = build(TextForm{TextEncoding::kUtf8, false}, true);
  return bytes;
}

}  // namespace

Sayings CollectSayings(std::string_view bytes) {
  Sayings s;
  s.form = DecideTextForm(bytes);
  const std::vector<std::string> lines = SplitLines(Body(bytes, s.form));
  // The views point into `lines`, which outlives every call of `take`.
  std::unordered_set<std::string_view> seen;
  auto take = [&](std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty()) return;
    // Characters are counted for UTF-8 and bytes otherwise; 49 'e' plus a three-byte euro sign is
    // 50 characters and fits.
    const size_t length = s.form.Utf8() ? Utf8Length(line) : line.size();
    // Length is tested before duplication, so a repeated overlong line counts twice in tooLong and
    // never in duplicates.
    if (length > kTaglineWidth) {
      ++s.tooLong;
    } else if (!seen.insert(line).second) {
      ++s.duplicates;
    } else {
      s.lines.emplace_back(line);
    }
  };
  // A single line that is exactly "%" makes the whole file a fortune file; otherwise every line is
  // a saying.
  const bool fortune = std::find(lines.begin(), lines.end(), "%") != lines.end();
  if (!fortune) {
    for (const std::string& l : lines) take(l);
    return s;
  }
  // Entries between "%" lines; blank lines around an entry do not count.
  std::vector<std::string_view> entry;
  auto endEntry = [&] {
    while (!entry.empty() && TrimBlanks(entry.back()).empty()) entry.pop_back();
    auto first = std::find_if(entry.begin(), entry.end(),
                              [](std::string_view l) { return !TrimBlanks(l).empty(); });
    // n counts from the first to the last non-blank line, blank lines between them included; an
    // entry of only blank lines gives 0 and is counted nowhere.
    const size_t n = size_t(entry.end() - first);
    if (n == 1) take(*first);
    if (n > 1) ++s.severalLines;
    entry.clear();
  };
  for (const std::string& l : lines) {
    if (l == "%")
      endEntry();
    else
      entry.push_back(l);
  }
  // This closes the last entry, which needs no "%" after it; after a final "%" the entry is empty
  // and adds nothing.
  endEntry();
  return s;
}

std::vector<std::string> ImportNames(const std::string& base, size_t files) {
  std::string stem;
  for (char c : UpperCase(base)) {
    const auto u = uint8_t(c);
    stem += (u < 32 || u == 127 || kRefusedInNames.find(c) != std::string_view::npos) ? '_' : c;
  }
  if (stem.empty()) stem = "IMPORT";
  std::vector<std::string> names;
  for (size_t k = 1; k <= files; ++k) {
    const std::string number = k == 1 ? "" : std::to_string(k);
    // The number's digits come off the stem: "FORTUNES" for the second file gives "FORTUNE" + "2".
    names.push_back(stem.substr(0, 8 - number.size()) + number + ".TAG");
  }
  return names;
}

std::string ImportSummary(const Sayings& s, size_t files) {
  std::string text = Plural(int(s.lines.size()), "tagline", "taglines") + " in " +
                     Plural(int(files), "file", "files");
  std::vector<std::string> out;
  if (s.tooLong > 0)
    out.push_back(Plural(s.tooLong, "entry", "entries") + " longer than " +
                  std::to_string(kTaglineWidth) + " characters");
  if (s.severalLines > 0)
    out.push_back(Plural(s.severalLines, "entry", "entries") + " of several lines");
  if (s.duplicates > 0) out.push_back(Plural(s.duplicates, "duplicate", "duplicates"));
  for (size_t i = 0; i < out.size(); ++i)
    text += (i == 0 ? ", " : i + 1 == out.size() ? " and " : ", ") + out[i];
  if (!out.empty()) text += " left out";
  return text;
}

std::string FortuneText(std::string_view tagFileBytes, bool utf8) {
  const TextForm form = DecideTextForm(tagFileBytes);
  const std::vector<std::string> lines = SplitLines(Body(tagFileBytes, form));
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string text = DecodeText(lines[i], form);
    // Only the first line can be a title; a later line starting with "%" is still exported.
    if (i == 0 && IsTitleLine(text)) continue;  // a title is no saying
    if (TrimRight(text).empty()) continue;
    std::string raw = lines[i];
    // Only trailing spaces are cut from the raw bytes.
    raw.erase(raw.find_last_not_of(' ') + 1);
    // When UTF-8 is asked for and the file is not UTF-8, the decoded text is converted; otherwise
    // the file's own bytes go out unchanged.
    out += utf8 && !form.Utf8() ? Cp437ToUtf8(TrimRight(text)) : raw;
    out += "\n%\n";
  }
  return out;
}

// It returns 0 on success, 1 when the file holds no tagline, and 2 on any read, directory or write
// failure.
int ImportCommand(const std::string& file, const std::string& title, bool titleGiven,
                  std::string& out, std::string& err) {
  std::optional<std::string> bytes = ReadFileBytes(file);
  if (!bytes) {
    err = "cannot read " + file + ": " + ReasonText(errno);
    return 2;
  }
  const Sayings s = CollectSayings(*bytes);
  if (s.lines.empty()) {
    err = "no taglines in " + file + " (" + ImportSummary(s, 0) + ")";
    return 1;
  }
  std::string dir;
  if (!FindTagDirectory(dir, err)) return 2;
  // This rounds up: 2500 taglines make 3 files of 1200, 1200 and 100.
  const size_t files = (s.lines.size() + kTaglinesPerImportedFile - 1) / kTaglinesPerImportedFile;
  const std::string base = ShownName(Stem(file));
  const std::vector<std::string> names = ImportNames(base, files);
  // Nothing is written over a file there is.
  for (const std::string& name : names) {
    if (Exists(dir + NameOnDisk(name))) {
      err = NameOnDisk(name) + " is already in " + dir + " - nothing imported";
      return 2;
    }
  }
  std::string titleLine = titleGiven ? FromCommandLine(title) : base;
  if (titleLine.find('%') == std::string::npos || TitlePercentPos(titleLine) == 0)
    titleLine = "%" + titleLine;
  std::vector<std::string> written;
  for (size_t k = 0; k < files; ++k) {
    const size_t from = k * kTaglinesPerImportedFile;
    const size_t n = std::min(kTaglinesPerImportedFile, s.lines.size() - from);
    // Files after the first get their number in the title, e.g. "%Zen (2)" for the second.
    const std::string fileTitle = titleLine + (k == 0 ? "" : " (" + std::to_string(k + 1) + ")");
    const std::string path = dir + NameOnDisk(names[k]);
    FileResult r = ReplaceFileSafely(
        path,
        ImportedFile(fileTitle, s.form, std::span<const std::string>(s.lines).subspan(from, n)));
    if (!r) {
      // All or nothing: the files made so far go again.
      for (const std::string& p : written) DeleteFile(p);
      err = r.error + " - nothing imported";
      return 2;
    }
    written.push_back(path);
  }
  out = ImportSummary(s, files) + "\n";
  for (const std::string& p : written) out += p + "\n";
  return 0;
}

int ExportCommand(const std::string& file, std::string& out, std::string& err) {
  std::string path = file;
  // A bare name is looked up in the tag directory, and a name with a '/' is used as given.
  if (file.find('/') == std::string::npos) {
    std::string dir;
    if (!FindTagDirectory(dir, err)) return 2;
    path = dir + file;
  }
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    err = "cannot read " + path + ": " + ReasonText(errno);
    return 2;
  }
  out = FortuneText(*bytes, LocaleIsUtf8());
  return 0;
}

}  // namespace ql3
