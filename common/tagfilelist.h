// The list of tag files that the selector and the maintenance program offer
// for opening: every non-empty tag file of the tag directory (long names
// included, dot-files left out) with its first line as its title, in
// directory order, then sorted by hot character. How a file without a "%"
// in its first line is titled is each program's own rule.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ql3 {

struct TagFileEntry {
  std::string title;     // padded or cut to the list's title width
  char hot = ' ';        // the character the list is sorted by
  std::string fileName;  // the directory entry's name, as it is on disk
};

// The entry of a file whose first line holds no "%"; `number` counts such
// files in directory order, from 1.
using UntitledRule =
    std::function<TagFileEntry(const std::string& firstLine, const std::string& fileName, int number)>;

struct TagFileListing {
  std::vector<TagFileEntry> entries;
  int filesFound = 0;  // tag files in the directory, empty ones included
  bool cut = false;    // more files than the list holds: the rest are left out
  std::vector<std::string> unreadable;  // left out because they cannot be read
};

// Lists "*.TAG" of `dir` (ending in "/"). A file with "%" in its first line
// gets that line as its title and the character after the first "%",
// upper-cased, as its hot character. Empty files, and files that cannot be
// read (gone since the directory was read, a FIFO, a device), are left out;
// those of the last kind that are there are named in `unreadable`.
// At most `maxEntries` entries, in directory order; not sorted.
TagFileListing ListTagFiles(const std::string& dir, size_t maxEntries, size_t titleWidth,
                            const UntitledRule& untitled);

// What a list that left out unreadable files says: "" when it left out
// none, " Cannot read NAME " for one, " Cannot read NAME and 2 more " for
// more. A file that cannot be read is never shown as an empty one.
std::string UnreadableNotice(const TagFileListing& listing);

// Sorts by hot character, unsigned; entries with the same one keep their order.
void SortByHotCharacter(std::vector<TagFileEntry>& entries);

}  // namespace ql3
