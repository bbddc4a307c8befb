#include "randomline.h"

#include <random>

#include "tagline_reader.h"
#include "config.h"
#include "fatal.h"
#include "selector.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

namespace {

const char kNoConfig[] = "Critical error - Unable to locate QL30.CFG file";
const char kBadConfig[] = "Critical error - Invalid or corrupted QL30.CFG file";

// A name from QL30.CFG is a name inside the tag directory, never a path.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// The file the selector would open: the last tag file (QL.TAG when the
// configuration says to start with it) or, when that is gone, the first
// tag file of the directory that is not empty.
std::string StartFile(const ConfigRecord& cfg, const std::string& tagDir) {
  std::string name =
      cfg.ProgramParams[kStartWithDefaultTagFile] != 0 ? "QL.TAG" : cfg.LastTagFile.Trimmed();
  if (PlainName(name) && FileLength(ResolvePath(tagDir + name)) >= 0) return tagDir + name;
  std::vector<std::string> names = ListMatches(tagDir + "*.TAG");
  for (const std::string& n : names)
    if (FileLength(tagDir + n) > 0) return tagDir + n;
  return names.empty() ? std::string() : tagDir + names.front();
}

// A TAGFILE name without a "/": the file of the tag directory, or of the
// current directory when the tag directory has none of that name.
std::string NamedFile(const std::string& name, const std::string& tagDir) {
  std::string inDir = ResolvePath(tagDir + name);
  return FileLength(inDir) >= 0 ? inDir : name;
}

// The files to draw from; false when `result` already says how the draw
// ends.
bool ChooseFiles(const RandomLineRequest& request, std::vector<std::string>& files,
                 RandomLineResult& result) {
  const std::string& named = request.tagFile;
  if (request.all && !named.empty()) {
    result.message = "--all draws from every tag file: give no TAGFILE with it";
    return false;
  }
  // A path needs no home, nor does a name in the current directory when
  // there is none.
  if (named.find('/') != std::string::npos || (!named.empty() && !request.home.found)) {
    files.push_back(named);
    return true;
  }
  if (!request.home.found) {
    result.message = kNoConfig;
    return false;
  }
  if (FileLength(request.home.configPath) != long(kConfigSize)) {
    result.message = kBadConfig;
    return false;
  }
  ConfigImage image{};
  ConfigRecord cfg;
  LoadConfig(request.home.configPath, image, cfg, false, false);
  const std::string tagDir = cfg.TagDirectory + "/";
  if (!named.empty()) {
    files.push_back(NamedFile(named, tagDir));
  } else if (request.all) {
    for (const std::string& n : ListMatches(tagDir + "*.TAG")) files.push_back(tagDir + n);
  } else if (std::string start = StartFile(cfg, tagDir); !start.empty()) {
    files.push_back(start);
  }
  if (files.empty()) {
    result.status = 1;
    result.message = "No tag files found in " + tagDir;
    return false;
  }
  return true;
}

}  // namespace

bool ReadTaglines(const std::string& path, std::vector<std::string>& out, int& error,
                  std::vector<std::string>* raws) {
  LineReader reader;
  int eof = 0;
  bool first = true;
  while (eof == 0) {
    std::string line = ReadTagLine(reader, path, eof);
    if (reader.error != 0) {
      error = reader.error;
      return false;
    }
    bool title = first && IsTitleLine(line);
    first = false;
    if (title) continue;
    std::string record = TrimRight(PadRecord(line));
    if (record.empty()) continue;
    out.push_back(record);
    if (raws != nullptr) raws->push_back(reader.foreign ? TrimRight(reader.raw) : std::string());
  }
  return true;
}

RandomLineResult DrawRandomTagline(const RandomLineRequest& request, uint64_t seed) {
  RandomLineResult result;
  std::vector<std::string> files;
  if (!ChooseFiles(request, files, result)) return result;
  std::vector<std::string> taglines, raws;
  for (const std::string& f : files) {
    int error = 0;
    if (!ReadTaglines(f, taglines, error, &raws)) {
      result.message = FileErrorText("read", f, error);
      return result;
    }
  }
  if (taglines.empty()) {
    result.status = 1;
    return result;
  }
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<size_t> pick(0, taglines.size() - 1);
  DateMacroState macros;
  const size_t drawn = pick(rng);
  result.text = TrimRight(FillMacros(macros, PadRecord(taglines[drawn])));
  // Characters the screen lacks go out as the file holds them, when no
  // macro changed the line.
  if (!raws[drawn].empty() && result.text == taglines[drawn] &&
      Utf8Length(raws[drawn]) == result.text.size())
    result.fileBytes = raws[drawn];
  result.status = 0;
  return result;
}

}  // namespace ql3
