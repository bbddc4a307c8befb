// A user's own collections in and out of tag files, from the command line:
//
//   ql3maint --import FILE [--title TEXT]   tag files from a text file of one
//                                          saying a line, or a fortune file
//   ql3maint --export FILE                 a tag file's taglines as a fortune
//                                          file, on standard output
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "textcode.h"

namespace ql3 {

inline constexpr size_t kTaglinesPerImportedFile = 1200;

// The sayings of a collection, as they go into the tag files: each one
// line, trimmed, in the collection's own bytes.
struct Sayings {
  TextForm form;  // the collection's encoding; the tag files get it too
  std::vector<std::string> lines;
  int tooLong = 0;       // entries longer than a tagline
  int severalLines = 0;  // fortune entries of more than one line
  int duplicates = 0;
};

// A fortune file holds a line of "%" alone between its entries; any other
// file is one saying a line. Blank lines and empty entries are no sayings.
Sayings CollectSayings(std::string_view bytes);

// NAME.TAG, NAME2.TAG, ...: `base` (the collection's name, in code page 437
// characters) upper-cased, made a valid file name and cut so that each
// name keeps to 8 characters before ".TAG".
std::vector<std::string> ImportNames(const std::string& base, size_t files);

// "412 taglines in 1 file, 37 entries longer than 50 characters left out".
std::string ImportSummary(const Sayings& s, size_t files);

// The bytes of a fortune file of the taglines of a tag file (its bytes),
// in UTF-8 when `utf8` is set, else in the tag file's own encoding.
std::string FortuneText(std::string_view tagFileBytes, bool utf8);

// The commands: what they print goes to `out`, an error to `err`; the
// result is the exit status.
int ImportCommand(const std::string& file, const std::string& title, bool titleGiven,
                  std::string& out, std::string& err);
int ExportCommand(const std::string& file, std::string& out, std::string& err);

}  // namespace ql3
