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
ReplaceFaultHook gFaultHook = nullptr;
constexpr size_t kPieceSize = 16384;

// Called before each system call that changes the disk; false, with errno
// set, when a test has that call fail.
struct Steps {
  explicit Steps(const std::string& file) : path(file) {}
  const std::string& path;
  int next = 0;
  bool operator()(const char* call) {
    ++next;
    if (gStepHook != nullptr) gStepHook(next);
    if (gFaultHook == nullptr) return true;
    int err = gFaultHook(call, path);
    if (err == 0) return true;
    errno = err;
    return false;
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
  FileResult r = FileFailure(action, path, err);
  r.error += " - " + BaseOf(path) + " is unchanged";
  return r;
}

bool WritePieces(int fd, std::string_view bytes, Steps& step) {
  for (size_t at = 0; at < bytes.size(); at += kPieceSize) {
    if (!step("write") || !WriteAllBytes(fd, bytes.substr(at, kPieceSize))) return false;
  }
  return true;
}

// The new version, complete and on disk, under a scratch name.
bool WriteScratch(const std::string& scratch, std::string_view bytes, const struct stat* old,
                  Steps& step, bool flushToDisk = true) {
  if (!step("open")) return false;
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
  if (!step("fsync") || (flushToDisk && ::fsync(f.fd) != 0)) return false;
  return step("close") && f.Close();
}

// A copy of the old file under a scratch name, for file systems without
// hard links.
bool CopyToScratch(const std::string& from, const std::string& scratch, const struct stat& old,
                   Steps& step) {
  std::optional<std::string> bytes = ReadFileBytes(from);
  if (!bytes) return false;
  return WriteScratch(scratch, *bytes, &old, step);
}

// Removes a scratch file, keeping errno.
void Discard(const std::string& scratch) {
  int err = errno;
  ::unlink(scratch.c_str());
  errno = err;
}

bool LinksUnsupported(int err) {
  return err == EPERM || err == ENOTSUP || err == EMLINK || err == ENOSYS || err == EXDEV;
}

// The backup as it was before a save: an older backup is kept under a
// second name until the new version has taken the file's name, so that a
// failure in between can put it back.
struct OlderBackup {
  bool existed = false;
  std::string kept;  // its second name; empty when it could not get one
};

// Gives an older backup its second name; false (errno set) on a failure
// other than a file system without hard links, which only loses the undo.
bool KeepOlderBackup(const std::string& target, const std::string& backup, OlderBackup& older,
                     Steps& step) {
  struct stat st {};
  older.existed = lstat(backup.c_str(), &st) == 0;
  if (!older.existed || !S_ISREG(st.st_mode)) return true;  // a directory fails later
  older.kept = ScratchName(target, ".bak.old");
  ::unlink(older.kept.c_str());
  if (!step("link")) return false;
  if (::link(backup.c_str(), older.kept.c_str()) == 0) return true;
  older.kept.clear();
  return LinksUnsupported(errno);
}

// Puts the backup back as it was before the save; false when it cannot.
bool UndoBackup(const std::string& backup, const OlderBackup& older) {
  if (!older.existed) return ::unlink(backup.c_str()) == 0;
  return !older.kept.empty() && ::rename(older.kept.c_str(), backup.c_str()) == 0;
}

// The old version becomes the backup in one rename; the file itself keeps
// its name and contents meanwhile.
bool MakeBackup(const std::string& target, const std::string& backup, const struct stat& old,
                Steps& step) {
  const std::string scratch = ScratchName(target, ".bak.tmp");
  ::unlink(scratch.c_str());
  if (!step("link")) return false;
  if (::link(target.c_str(), scratch.c_str()) != 0) {
    if (!LinksUnsupported(errno)) return false;
    if (!CopyToScratch(target, scratch, old, step)) {
      Discard(scratch);
      return false;
    }
  }
  if (!step("rename") || ::rename(scratch.c_str(), backup.c_str()) != 0) {
    Discard(scratch);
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
void SetReplaceFaultHook(ReplaceFaultHook hook) { gFaultHook = hook; }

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

FileResult ReplaceFileSafely(const std::string& path, std::string_view bytes, BackupRule backupRule,
                             bool flushToDisk) {
  const std::string target = FileBehindLinks(path);
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode))
    return Failure("write", path, S_ISDIR(old.st_mode) ? EISDIR : kErrNotAFile);
  // The mode bits count too: a privileged user may write anything, but a
  // file nobody may write is not replaced behind its owner's back.
  if (hadOld && ::access(target.c_str(), W_OK) != 0)
    return Failure("write", path, errno == EROFS ? EROFS : kErrReadOnly);
  if (hadOld && (old.st_mode & 0222) == 0) return Failure("write", path, kErrReadOnly);

  RemoveStaleScratch(target);
  Steps step(target);
  const std::string scratch = ScratchName(target, ".tmp");
  if (!WriteScratch(scratch, bytes, hadOld ? &old : nullptr, step, flushToDisk)) {
    int err = errno;
    ::unlink(scratch.c_str());
    return Failure("write", path, err);
  }
  std::string backup;
  if (hadOld && backupRule != nullptr) {
    backup = backupRule(target);
    if (backup == target) backup.clear();
  }
  OlderBackup older;
  if (!backup.empty() &&
      (!KeepOlderBackup(target, backup, older, step) || !MakeBackup(target, backup, old, step))) {
    int err = errno;
    ::unlink(scratch.c_str());
    if (!older.kept.empty()) ::unlink(older.kept.c_str());
    FileResult r = Failure("back up", path, err);
    r.error = FileErrorText("keep the old file as", backup, err) + " - " + BaseOf(path) +
              " is unchanged";
    return r;
  }
  if (!step("rename") || ::rename(scratch.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(scratch.c_str());
    FileResult r = Failure("replace", path, err);
    // The backup step is undone; should that fail too, the message says
    // what changed.
    if (!backup.empty() && !UndoBackup(backup, older))
      r.error += ", and " + BaseOf(backup) + " now holds the same version";
    return r;
  }
  if (!older.kept.empty()) ::unlink(older.kept.c_str());
  if (flushToDisk) SyncDirectory(target);
  return FileResult{};
}

namespace {

// A file that was to be created: nothing was there to stay unchanged.
FileResult NotCreated(const std::string& path, int err) {
  FileResult r = Failure("write", path, err);
  r.error = FileErrorText("write", path, err);
  return r;
}

}  // namespace

FileResult CreateFileSafely(const std::string& path, std::string_view bytes,
                            const std::string& modeOf) {
  struct stat like {};
  const bool haveMode = !modeOf.empty() && ::stat(modeOf.c_str(), &like) == 0;
  if (haveMode) like.st_uid = geteuid(), like.st_gid = getegid();  // the mode only
  Steps step(path);
  const std::string scratch = ScratchName(path, ".new");
  if (!WriteScratch(scratch, bytes, haveMode ? &like : nullptr, step)) {
    int err = errno;
    ::unlink(scratch.c_str());
    return NotCreated(path, err);
  }
  // A link never replaces an existing name; where links are not to be
  // had, a rename onto a name that is still free does the same.
  bool ok = step("link") && ::link(scratch.c_str(), path.c_str()) == 0;
  if (!ok && LinksUnsupported(errno) && errno != EXDEV) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0)
      errno = EEXIST;
    else
      ok = ::rename(scratch.c_str(), path.c_str()) == 0;
  }
  int err = errno;
  ::unlink(scratch.c_str());
  if (!ok) return NotCreated(path, err);
  SyncDirectory(path);
  return FileResult{};
}

FileResult MoveToBackup(const std::string& path, BackupRule backupRule) {
  const std::string target = FileBehindLinks(path);
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return Failure("back up", path, errno);
  if (!S_ISREG(st.st_mode))
    return Failure("back up", path, S_ISDIR(st.st_mode) ? EISDIR : kErrNotAFile);
  Steps step(target);
  // One rename puts the file in the backup's place: there is no moment
  // without either the file and its old backup or the new backup.
  if (!step("rename") || ::rename(target.c_str(), backupRule(target).c_str()) != 0)
    return Failure("back up", path, errno);
  SyncDirectory(target);
  return FileResult{};
}

FileResult FileFailure(const std::string& action, const std::string& path, int err) {
  FileResult r;
  r.ok = false;
  r.action = action;
  r.err = err;
  r.error = FileErrorText(action, path, err);
  return r;
}

}  // namespace ql3
