// Small helpers shared by the fuzz targets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "temp_dir.h"

namespace ql3::fuzz {

// Reports a broken property and stops the run, so
// libFuzzer saves the input as a crash.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "FUZZ ORACLE FAILED: %s %s\n", what, detail.c_str());
  std::abort();
}
inline void Check(bool ok, const char* what, const std::string& detail = "") {
  if (!ok) Fail(what, detail);
}

// The input cut at the first `parts - 1` occurrences of "\n===\n" (seeds
// stay readable); missing parts are empty.
inline std::vector<std::string> Split(const uint8_t* data, size_t size, size_t parts) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> out;
  static constexpr std::string_view kCut = "\n===\n";
  while (out.size() + 1 < parts) {
    size_t at = all.find(kCut);
    if (at == std::string_view::npos) break;
    out.emplace_back(all.substr(0, at));
    all.remove_prefix(at + kCut.size());
  }
  out.emplace_back(all);
  out.resize(parts);
  return out;
}

// A private scratch directory for the process ("/" at the end), removed
// at exit. A failing input aborts and leaves it: scripts/fuzz and the
// tests point TMPDIR into the build tree.
inline const std::string& ScratchDir() {
  static const ql3::testing::TempDir dir;
  static const std::string path = dir.Dir();
  return path;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) Fail("cannot write", path);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ql3::fuzz
