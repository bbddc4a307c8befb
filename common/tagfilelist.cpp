// Building the tag-file list from the tag directory.
#include "tagfilelist.h"

#include <algorithm>

#include "tagline_reader.h"
#include "strutil.h"
#include "sysfile.h"
#include "tagfile.h"

namespace ql3 {

namespace {

// The first line of a tag file; false when it cannot be read.
bool ReadFirstLine(const std::string& path, std::string& line) {
  LineReader reader;
  int eof = 0;
  line = ReadTagLine(reader, path, eof);
  // When the first call did not reach the end, an empty name closes the file; error keeps any
  // failure from the first read.
  if (eof == 0) ReadTagLine(reader, "", eof);  // closes the file
  return reader.error == 0;
}

}  // namespace

TagFileListing ListTagFiles(const std::string& dir, size_t maxEntries, size_t titleWidth,
                            const UntitledRule& untitled) {
  TagFileListing listing;
  const std::vector<std::string> names = ListMatches(dir + "*.TAG");
  listing.filesFound = int(names.size());
  int untitledCount = 0;
  for (const std::string& name : names) {
    const std::string path = dir + name;
    std::string line;
    // Empty or missing files are skipped without being named as unreadable, yet are counted in
    // filesFound.
    if (FileLength(path) <= 0) continue;
    if (!ReadFirstLine(path, line)) {
      listing.unreadable.push_back(name);
      continue;
    }
    // The limit is checked only after a file proves readable, so cut means a further listable file
    // exists.
    if (listing.entries.size() >= maxEntries) {
      listing.cut = true;
      break;
    }
    TagFileEntry e;
    // Any "%" titles the entry here, even past position 49, where TitlePercentPos would call the
    // line untitled.
    if (line.find('%') != std::string::npos) {
      e.title = PadTo(line, titleWidth);
      e.hot = HotLetter(line);
      e.fileName = name;
    } else {
      // Pre-incremented, so the first untitled file gets number 1.
      e = untitled(line, name, ++untitledCount);
    }
    listing.entries.push_back(std::move(e));
  }
  return listing;
}

std::string UnreadableNotice(const TagFileListing& listing) {
  if (listing.unreadable.empty()) return "";
  // For three unreadable names, more is 2: " Cannot read A and 2 more ".
  const size_t more = listing.unreadable.size() - 1;
  return " Cannot read " + listing.unreadable.front() +
         (more > 0 ? " and " + std::to_string(more) + " more" : std::string()) + " ";
}

void SortByHotCharacter(std::vector<TagFileEntry>& entries) {
  // stable_sort keeps directory order among equal hot characters; the unsigned comparison puts
  // bytes above 127 after ASCII.
  std::stable_sort(entries.begin(), entries.end(), [](const TagFileEntry& a, const TagFileEntry& b) {
    return static_cast<unsigned char>(a.hot) < static_cast<unsigned char>(b.hot);
  });
}

}  // namespace ql3
