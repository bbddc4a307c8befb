// The safe replacement of data files: temporary file, flush, backup, rename.
#include "safefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "fatal.h"
#include "sysfile.h"
#include "unique_fd.h"

namespace ql3 {

namespace {

ReplaceStepHook gStepHook = nullptr;
constexpr size_t kPieceSize = 16384;

struct Steps {
  int next = 0;
  void operator()() {
    if (gStepHook != nullptr) gStepHook(++next);
  }
};

std::string DirOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) { return path.substr(DirOf(path).size()); }

// A hidden name beside `target`, unique to this process; the lists never
// show dot-files, so a scratch file left by a kill stays out of sight.
std::string ScratchName(const std::string& target, const char* kind) {
  return DirOf(target) + "." + BaseOf(target).substr(0, 200) + ".ql3-" + std::to_string(getpid()) +
         kind;
}

FileResult Failure(const std::string& action, const std::string& path, int err) {
  FileResult r;
  r.ok = false;
  r.action = action;
  r.err = err;
  r.error = FileErrorText(action, path, err) + " - " + BaseOf(path) + " is unchanged";
  return r;
}

bool WritePieces(int fd, std::string_view bytes, Steps& step) {
  for (size_t at = 0; at < bytes.size(); at += kPieceSize) {
    step();
    if (!WriteAllBytes(fd, bytes.substr(at, kPieceSize))) return false;
  }
  return true;
}

// The new version, complete and on disk, under a scratch name.
bool WriteScratch(const std::string& scratch, std::string_view bytes, const struct stat* old,
                  Steps& step) {
  step();
  UniqueFd f(::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (f.fd < 0) return false;
  if (old != nullptr) {
    if (fchmod(f.fd, old->st_mode & 07777) != 0) return false;
    // The owner is kept where the program may set it; otherwise at least
    // the group, and failing that the file is the user's own.
    if ((old->st_uid != geteuid() || old->st_gid != getegid()) &&
        fchown(f.fd, old->st_uid, old->st_gid) != 0 && fchown(f.fd, uid_t(-1), old->st_gid) != 0) {
      errno = 0;
    }
  }
  if (!WritePieces(f.fd, bytes, step)) return false;
  step();
  if (::fsync(f.fd) != 0) return false;
  step();
  return f.Close();
}

// A copy of the old file under a scratch name, for file systems without
// hard links.
bool CopyToScratch(const std::string& from, const std::string& scratch, const struct stat& old,
                   Steps& step) {
  std::optional<std::string> bytes = ReadFileBytes(from);
  if (!bytes) return false;
  return WriteScratch(scratch, *bytes, &old, step);
}

// The old version becomes the backup in one rename; the file itself keeps
// its name and contents meanwhile.
bool MakeBackup(const std::string& target, const std::string& backup, const struct stat& old,
                Steps& step) {
  const std::string scratch = ScratchName(target, ".bak.tmp");
  ::unlink(scratch.c_str());
  step();
  if (::link(target.c_str(), scratch.c_str()) != 0) {
    if (errno != EPERM && errno != ENOTSUP && errno != EMLINK && errno != ENOSYS && errno != EXDEV)
      return false;
    if (!CopyToScratch(target, scratch, old, step)) {
      int err = errno;
      ::unlink(scratch.c_str());
      errno = err;
      return false;
    }
  }
  step();
  if (::rename(scratch.c_str(), backup.c_str()) != 0) {
    int err = errno;
    ::unlink(scratch.c_str());
    errno = err;
    return false;
  }
  // When the backup already was a link to the same file, rename did
  // nothing and left the scratch name.
  ::unlink(scratch.c_str());
  return true;
}

// Scratch files of this file left by a process that was killed (its
// process id no longer runs) are removed before a new save.
void RemoveStaleScratch(const std::string& target) {
  const std::string dir = DirOf(target);
  const std::string prefix = "." + BaseOf(target).substr(0, 200) + ".ql3-";
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return;
  while (const dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    long pid = std::atol(name.c_str() + prefix.size());
    if (pid > 0 && pid != getpid() && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
      ::unlink((dir + name).c_str());
  }
  closedir(d);
}

void SyncDirectory(const std::string& target) {
  std::string dir = DirOf(target);
  UniqueFd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.fd >= 0) ::fsync(d.fd);
}

}  // namespace

std::string FileResult::Reason() const { return ReasonText(err); }

void SetReplaceStepHook(ReplaceStepHook hook) { gStepHook = hook; }

std::string FileBehindLinks(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string link(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = readlink(at.c_str(), link.data(), link.size());
    if (n <= 0) return at;
    link.resize(size_t(n));
    at = (link.front() == '/') ? link : DirOf(at) + link;
  }
  return at;
}

FileResult ReplaceFileSafely(const std::string& path, std::string_view bytes, BackupRule backupRule) {
  const std::string target = FileBehindLinks(path);
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode))
    return Failure("write", path, S_ISDIR(old.st_mode) ? EISDIR : kErrNotAFile);

  RemoveStaleScratch(target);
  Steps step;
  const std::string scratch = ScratchName(target, ".tmp");
  if (!WriteScratch(scratch, bytes, hadOld ? &old : nullptr, step)) {
    int err = errno;
    ::unlink(scratch.c_str());
    return Failure("write", path, err);
  }
  if (hadOld && backupRule != nullptr) {
    const std::string backup = backupRule(target);
    if (backup != target && !MakeBackup(target, backup, old, step)) {
      int err = errno;
      ::unlink(scratch.c_str());
      FileResult r = Failure("back up", path, err);
      r.error = FileErrorText("keep the old file as", backup, err) + " - " + BaseOf(path) +
                " is unchanged";
      return r;
    }
  }
  step();
  if (::rename(scratch.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(scratch.c_str());
    return Failure("replace", path, err);
  }
  SyncDirectory(target);
  return FileResult{};
}

}  // namespace ql3
