// File names, wildcards and directory listings over the host file system.
#include "sysfile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "strutil.h"

namespace ql3 {

namespace {

bool SameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldUpper(a[i]) != FoldUpper(b[i])) return false;
  }
  return true;
}

// Directory order: folded names, unsigned bytes; exact bytes break ties so
// that the order never depends on how the host happens to list a folder.
bool DirectoryOrder(const std::string& a, const std::string& b) {
  int c = CompareKeys(a.c_str(), b.c_str(), std::min(a.size(), b.size()));
  if (c != 0) return c < 0;
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// "dir/sub/" and "NAME" of "dir/sub/NAME"; the prefix keeps its slash.
std::pair<std::string, std::string> SplitPrefix(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::vector<std::string> DirectoryNames(const std::string& prefix) {
  std::vector<std::string> names;
  DIR* dir = opendir(prefix.empty() ? "." : prefix.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), DirectoryOrder);
  return names;
}

// The directory prefix with each component found without regard to case.
std::string ResolvePrefix(const std::string& prefix) {
  size_t end = prefix.find_last_not_of('/');
  if (end == std::string::npos) return prefix;  // "" or the root
  std::string dir = prefix.substr(0, end + 1);
  return ResolvePath(dir) + prefix.substr(dir.size());
}

bool IsForbiddenInShortName(char c) {
  return static_cast<unsigned char>(c) < 32 || std::strchr(" \"*+,/:;<=>?[\\]|", c) != nullptr;
}

// The 8.3 field form of one part: upper-cased, "*" filling the rest with
// "?", cut or padded with blanks to `width`.
std::string FieldForm(const std::string& part, size_t width) {
  std::string out;
  for (char c : part) {
    if (out.size() == width) break;
    if (c == '*') {
      out.resize(width, '?');
      break;
    }
    out += FoldUpper(c);
  }
  out.resize(width, ' ');
  return out;
}

std::string ElevenForm(const std::string& name) {
  size_t dot = name.find('.');
  if (dot == std::string::npos) return FieldForm(name, 8) + FieldForm("", 3);
  return FieldForm(name.substr(0, dot), 8) + FieldForm(name.substr(dot + 1), 3);
}

// "*" any run of characters, "?" any one; letters folded.
bool Glob(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    for (size_t skip = 0; skip <= name.size(); ++skip)
      if (Glob(name.substr(skip), pattern.substr(1))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern.front() != '?' && FoldUpper(pattern.front()) != FoldUpper(name.front())) return false;
  return Glob(name.substr(1), pattern.substr(1));
}

// The base and the extension of a name, split at its last full stop.
std::pair<std::string_view, std::string_view> BaseAndExtension(std::string_view name) {
  size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {name, std::string_view()};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// A name that is no 8.3 name (programming.tag, my frame.frm, x.y.tag):
// the pattern's base and extension match the name's, split at the last
// full stop, so "*.TAG" lists every tag file whatever its name.
bool MatchesLongName(const std::string& name, const std::string& pattern) {
  auto [base, ext] = BaseAndExtension(name);
  auto [wantBase, wantExt] = BaseAndExtension(pattern);
  if (wantExt.empty() && pattern.find('.') == std::string::npos) return Glob(name, pattern);
  return Glob(base, wantBase) && Glob(ext, wantExt);
}

std::vector<std::string> Matching(const std::string& pattern, bool filesOnly) {
  auto [prefix, wanted] = SplitPrefix(pattern);
  prefix = ResolvePrefix(prefix);
  std::vector<std::string> found;
  for (const std::string& name : DirectoryNames(prefix)) {
    if (!MatchesPattern(name, wanted)) continue;
    struct stat st {};
    if (filesOnly && (stat((prefix + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))) continue;
    found.push_back(name);
  }
  return found;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  struct stat st {};
  if (path.empty() || lstat(path.c_str(), &st) == 0) return path;
  auto [prefix, base] = SplitPrefix(path);
  prefix = ResolvePrefix(prefix);
  if (base.empty()) return prefix;
  for (const std::string& name : DirectoryNames(prefix)) {
    if (SameFolded(name, base)) return prefix + name;
  }
  return prefix + base;
}

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool IsShortName(const std::string& name) {
  if (std::any_of(name.begin(), name.end(), IsForbiddenInShortName)) return false;
  size_t dot = name.find('.');
  if (dot == std::string::npos) return !name.empty() && name.size() <= 8;
  size_t extLen = name.size() - dot - 1;
  return dot >= 1 && dot <= 8 && extLen >= 1 && extLen <= 3 && name.find('.', dot + 1) == std::string::npos;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (name.empty() || name.front() == '.') return false;  // dot-files stay hidden
  if (!IsShortName(name)) return MatchesLongName(name, pattern);
  std::string have = ElevenForm(name);
  std::string want = ElevenForm(pattern);
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i] != '?' && want[i] != have[i]) return false;
  }
  return true;
}

long FileLength(const std::string& name) {
  struct stat st {};
  if (stat(ResolvePath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long>(st.st_size);
}

bool Exists(const std::string& pattern) {
  if (HasWildcards(SplitPrefix(pattern).second)) return !Matching(pattern, false).empty();
  struct stat st {};
  return !pattern.empty() && stat(ResolvePath(pattern).c_str(), &st) == 0;
}

bool IsReadOnly(const std::string& name) {
  std::string path = ResolvePath(name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  // The mode bits count too: a privileged user may write anything, but a
  // file nobody may write is read-only in the programs' eyes.
  return access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0;
}

bool IsDirectory(const std::string& name) {
  struct stat st {};
  return !name.empty() && stat(ResolvePath(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& name) { return unlink(ResolvePath(name).c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  std::string source = ResolvePath(from);
  struct stat src {}, dst {};
  if (lstat(source.c_str(), &src) != 0) return false;
  auto [toPrefix, toBase] = SplitPrefix(to);
  std::string target = ResolvePrefix(toPrefix) + toBase;
  std::string existing = ResolvePath(target);
  if (lstat(existing.c_str(), &dst) == 0 && (dst.st_dev != src.st_dev || dst.st_ino != src.st_ino)) {
    errno = EEXIST;
    return false;
  }
  return rename(source.c_str(), target.c_str()) == 0;
}

int CountMatches(const std::string& pattern) { return static_cast<int>(Matching(pattern, true).size()); }

std::vector<std::string> ListMatches(const std::string& pattern) { return Matching(pattern, true); }

}  // namespace ql3
