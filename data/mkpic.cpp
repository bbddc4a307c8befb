// mkpic: compiles picture sources (text pictures with a colour layer) into
// the configuration program's picture files.
//
//   mkpic [--start N] OUTPUT SOURCE...
//
// The pictures are written one after another, 4000 bytes each; --start puts
// the byte N in front of them (the logo file's start-up logo number).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "picsource.h"
#include "sysfile.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: mkpic [--start N] OUTPUT SOURCE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string bytes;
  size_t i = 0;
  if (args.size() >= 2 && args[0] == "--start") {
    int n = std::atoi(args[1].c_str());
    if (n < 1 || n > 255) return Usage();
    bytes += char(n);
    i = 2;
  }
  if (args.size() < i + 2) return Usage();
  const std::string output = args[i++];
  for (; i < args.size(); ++i) {
    std::string error;
    auto pic = ql3::ReadPictureSource(args[i], &error);
    if (!pic) {
      std::fprintf(stderr, "mkpic: %s\n", error.c_str());
      return 1;
    }
    bytes.append(reinterpret_cast<const char*>(pic->data()), pic->size());
  }
  std::string error;
  if (!ql3::TryWriteWholeFile(output, bytes, &error)) {
    std::fprintf(stderr, "mkpic: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
