// Recovery copies beside their file, numbered so that none is ever
// written over.
#include "recovery.h"

#include <dirent.h>

#include <cerrno>
#include <cstdlib>

#include "safefile.h"

namespace ql3 {

namespace {

// Keeps numbered recovery copies of a file and counts them. FindCopies scans a directory and asks
// CopyNumber whether each entry is a copy of the base name. NewCopyIn starts at the highest number
// found plus one and writes through CreateFileSafely, which never replaces an existing name.
// KeepRecoveryCopy first follows links so that the copy lies beside the real file and takes its
// mode, and falls back to the temporary directory. RecoveryNotice counts the copies with the same
// scan.
std::string DirOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The number of a recovery copy's name: 1 for NAME.unsaved, n for
// NAME.unsaved.n; 0 when `entry` is no copy of `base`.
int CopyNumber(const std::string& entry, const std::string& base) {
  const std::string first = base + kRecoverySuffix;
  if (entry == first) return 1;
  // Rejecting a name no longer than NAME.unsaved. means the digits below are never empty, so
  // digits[0] is always readable.
  if (entry.size() <= first.size() + 1 || entry.compare(0, first.size(), first) != 0 ||
      entry[first.size()] != '.')
    return 0;
  const std::string digits = entry.substr(first.size() + 1);
  // Numbers have one spelling only and at most six digits, so atoi cannot overflow: for base
  // QL.TAG, QL.TAG.unsaved.3 gives 3, while QL.TAG.unsaved.02 and QL.TAG.unsaved.x give 0.
  if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos ||
      digits[0] == '0')
    return 0;
  return std::atoi(digits.c_str());
}

struct CopiesFound {
  int count = 0;
  int highest = 0;
};

CopiesFound FindCopies(const std::string& dir, const std::string& base) {
  CopiesFound found;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return found;
  while (const dirent* e = readdir(d)) {
    int n = CopyNumber(e->d_name, base);
    if (n == 0) continue;
    ++found.count;
    if (n > found.highest) found.highest = n;
  }
  closedir(d);
  return found;
}

std::string CopyName(const std::string& dir, const std::string& base, int number) {
  std::string name = dir + base + kRecoverySuffix;
  // Number 1 has no numeric suffix, so an empty directory yields the plain NAME.unsaved.
  return number <= 1 ? name : name + "." + std::to_string(number);
}

// A new copy in `dir`, numbered after those already there; a name taken
// meanwhile moves on to the next.
KeptCopy NewCopyIn(const std::string& dir, const std::string& base, std::string_view bytes,
                   const std::string& modeOf) {
  KeptCopy kept;
  // The next number follows the highest rather than the count. With only .3 left, the next copy is
  // .4, so numbers keep their order.
  int number = FindCopies(dir, base).highest + 1;
  for (int tries = 0; tries < 100; ++tries, ++number) {
    kept.path = CopyName(dir, base, number);
    kept.result = CreateFileSafely(kept.path, bytes, modeOf);
    // Only EEXIST moves on, for a name taken between the scan and the create. Any other error ends
    // the loop with that result.
    if (kept.result || kept.result.err != EEXIST) break;
  }
  return kept;
}

std::string TemporaryDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  // The trailing slash lets the directory be prefixed straight onto a base name, as DirOf's result
  // is.
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

int CountRecoveryCopies(const std::string& path) {
  const std::string dir = DirOf(path);
  return FindCopies(dir, path.substr(dir.size())).count;
}

KeptCopy KeepRecoveryCopy(const std::string& path, std::string_view bytes) {
  const std::string real = FileBehindLinks(path);
  const std::string dir = DirOf(real), base = real.substr(dir.size());
  KeptCopy kept = NewCopyIn(dir, base, bytes, real);
  if (kept.result) return kept;
  KeptCopy elsewhere = NewCopyIn(TemporaryDir(), base, bytes, real);
  // When both places refuse, the failure from the file's own directory is returned.
  return elsewhere.result ? elsewhere : kept;
}

std::string RecoveryNotice(const std::string& path, const std::string& shownCopyName) {
  // Only copies beside the file are counted, so one sent to the temporary directory is not
  // mentioned.
  int n = CountRecoveryCopies(FileBehindLinks(path));
  if (n == 0) return "";
  if (n == 1) return " Unsaved edits were kept in " + shownCopyName + " ";
  return " Unsaved edits were kept in " + std::to_string(n) + " copies: " + shownCopyName + "* ";
}

}  // namespace ql3
