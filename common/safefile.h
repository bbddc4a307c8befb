// Replacing a data file without ever losing a version of it.
//
// ReplaceFileSafely writes the new version to a temporary file beside the
// real file (behind any symbolic link), gives it the old file's mode and,
// where the program may, its owner, and flushes it to disk. Only then does
// the old version become the backup (when a backup rule is given) and the
// new one take the file's name. Each switch is one rename, so at every
// instant, a kill -9 included, the file holds a whole version, old or new,
// and the backup holds a whole version too. When any step fails, the
// temporary file is removed, the file is left as it was under its own
// name, and the result says what failed and that the file is unchanged.
#pragma once

#include <string>
#include <string_view>

namespace ql3 {

struct FileResult {
  bool ok = true;
  std::string action;  // the step that failed: "write", "back up", ...
  int err = 0;         // its errno (or kErrNotAFile)
  std::string error;   // "Cannot <action> <path>: <reason> - <path> is unchanged"
  explicit operator bool() const { return ok; }
  // The reason alone, for a short message: "No space left on device".
  std::string Reason() const;
};

// A failed `action` on `path` with errno `err`: "Cannot <action> <path>: <reason>".
FileResult FileFailure(const std::string& action, const std::string& path, int err);

// The backup's name for the real file at `target`; nullptr: no backup.
using BackupRule = std::string (*)(const std::string& target);

// Replaces `path` (spelt as it is on disk; an existing link is followed)
// with `bytes`. A missing file is created (mode 0666 less the umask) and
// gets no backup. A directory, FIFO or device is refused (kErrNotAFile),
// and so is a read-only file (kErrReadOnly). Without
// `flushToDisk` the switch is as atomic, but nothing waits for the disk:
// for short-lived files that are read at once.
FileResult ReplaceFileSafely(const std::string& path, std::string_view bytes,
                             BackupRule backupRule = nullptr, bool flushToDisk = true);

// Creates `path` with `bytes`, written and flushed under a scratch name
// first and then linked to its name, so that it never replaces anything:
// when the name is taken the result fails with EEXIST and nothing changes.
// The new file gets the mode of `modeOf` when that names a file.
FileResult CreateFileSafely(const std::string& path, std::string_view bytes,
                            const std::string& modeOf = "");

// Makes the file at `path` (behind any link) its own backup in one rename,
// over an older backup: at every instant, a kill -9 included, either the
// file and its old backup or the new backup are there. A failure changes
// nothing.
FileResult MoveToBackup(const std::string& path, BackupRule backupRule);

// The real file a path names: symbolic links followed, also when the last
// one dangles (the file is then created where the link points).
std::string FileBehindLinks(const std::string& path);

// For tests of crash safety: called with a running step number just before
// each system call of a replacement that changes the disk (creating,
// writing each piece, flushing, closing, linking, renaming).
using ReplaceStepHook = void (*)(int step);
void SetReplaceStepHook(ReplaceStepHook hook);

// For tests of failure handling: asked before each of those system calls
// with its name ("open", "write", "fsync", "close", "link", "rename") and
// the file being replaced or created; a non-zero errno it returns makes
// that call fail with it.
using ReplaceFaultHook = int (*)(const char* call, const std::string& path);
void SetReplaceFaultHook(ReplaceFaultHook hook);

}  // namespace ql3
