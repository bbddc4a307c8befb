// mkgallery: compiles a gallery source into a 116-byte gallery file.
//
//   mkgallery SOURCE OUTPUT
#include <cstdio>
#include <string>

#include "gallerysource.h"
#include "sysfile.h"

// Reads the whole source, compiles it, then writes the result; returns 2 on a wrong argument
// count, 1 on any read, compile or write failure, 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkgallery SOURCE OUTPUT\n");
    return 2;
  }
  auto text = ql3::ReadFileBytes(argv[1]);
  if (!text) {
    std::fprintf(stderr, "mkgallery: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string error;
  auto bytes = ql3::CompileGallery(*text, &error);
  if (!bytes) {
    // Compile errors carry the source path in front, as in "SOURCE: message".
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::string why;
  // The output is written only after compilation succeeded, so a failed compile never touches it.
  if (!ql3::TryWriteWholeFile(argv[2], *bytes, &why)) {
    std::fprintf(stderr, "mkgallery: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
