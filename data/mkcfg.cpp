// mkcfg: writes the package's QL30.CFG (1526 bytes) from the shipped
// settings of the library, so the layout is defined in one place.
//
//   mkcfg [--tagdir DIR] [--stolen STOLEN.TAG] OUTPUT
//
// --tagdir sets TagDirectory (default "."). --stolen records the length of
// the shipped STOLEN.TAG, so the selector opens QL.TAG on its first run and
// takes up STOLEN.TAG only once the reader has added to it.
#include <cstdio>
#include <exception>
#include <string>

#include "config.h"
#include "sysfile.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: mkcfg [--tagdir DIR] [--stolen STOLEN.TAG] OUTPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  ql3::ConfigRecord record;
  ql3::PackageConfig(record);
  std::string output;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--tagdir" || arg == "--stolen") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--tagdir") {
        record.TagDirectory = value;
      } else {
        const long length = ql3::FileLength(value);
        if (length < 0) {
          std::fprintf(stderr, "mkcfg: %s not found\n", value.c_str());
          return 1;
        }
        record.StolenTagsSize = int32_t(length);
      }
    } else if (output.empty() && !arg.empty() && arg[0] != '-') {
      output = arg;
    } else {
      return Usage();
    }
  }
  if (output.empty()) return Usage();
  try {
    ql3::WriteConfigImage(output, ql3::NewConfigImage(record));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkcfg: %s\n", e.what());
    return 1;
  }
  return 0;
}
