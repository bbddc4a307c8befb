// ql3 --random: one tagline drawn at random, without a screen or a
// terminal, for signature pipes, cron jobs and scripts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "home.h"

namespace ql3 {

struct RandomLineRequest {
  HomeLocation home;    // where QL30.CFG is (needed unless tagFile is a path)
  std::string tagFile;  // a name in the tag directory or a path; empty: the
                        // file the selector would open
  bool all = false;     // every tag file of the tag directory
};

struct RandomLineResult {
  int status = 2;       // 0 a tagline, 1 none to draw from, 2 an error
  std::string text;     // code page 437, macros filled in, no trailing blanks
  std::string message;  // what went wrong, for standard error
  std::string fileBytes;  // the line as its UTF-8 file holds it, when it has
                          // characters code page 437 lacks; else empty
};

// The taglines of a tag file: its title line left out, each cut to the 50
// characters of a record, blank ones skipped. False (errno in `error`)
// when the file cannot be read. `raws`, when given, gets each tagline's
// bytes as the file holds them where it shows a stand-in, else "".
bool ReadTaglines(const std::string& path, std::vector<std::string>& out, int& error,
                  std::vector<std::string>* raws = nullptr);

// Draws one tagline with every tagline of the chosen files equally likely.
// Reads only: QL30.CFG and the tag files are left as they are.
RandomLineResult DrawRandomTagline(const RandomLineRequest& request, uint64_t seed);

}  // namespace ql3
