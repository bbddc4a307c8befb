// File services over the host file system.
//
// A name is looked up exactly first; only when no entry has the exact name
// is it matched without regard to case ("QL30.CFG" finds ql30.cfg), so
// fun.tag and FUN.TAG are two files and each is opened, saved and backed
// up as itself. The last component of a name may hold the wildcards "*" and
// "?", matched the way the programs have always matched 8.3 names ("*.*" is
// everything, "NAME.*" also finds NAME); longer names (programming.tag,
// x.y.tag) match by their base and extension, split at the last full stop.
// Dot-files are never listed. Listings come in directory order, which here
// is the names sorted without regard to case, so runs repeat.
//
// Expected failures (a missing file, a refused rename) are return values.
// Writers check every step and throw FatalError when the host refuses.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ql3 {

// The existing entry whose name matches `path` without regard to case, or
// `path` unchanged when nothing matches. Directories on the way that are
// spelt in another case are found too, so a file about to be created lands
// in the existing directory.
std::string ResolvePath(const std::string& path);

// Whether `name` holds "*" or "?".
bool HasWildcards(const std::string& name);
// Whether a host name can stand as an 8.3 name (base 1-8, optional
// extension 1-3, no characters the old file system refuses).
bool IsShortName(const std::string& name);
// Whether `name` matches the wildcard `pattern`, letters folded; false for
// dot-files.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// Length of the file, -1 when there is no such file (or it is a directory).
long FileLength(const std::string& name);
// Whether any entry matches the name or pattern; directories count.
bool Exists(const std::string& pattern);
// Whether the file may not be written by the user (false when missing).
bool IsReadOnly(const std::string& name);
// Whether the data file can be opened for reading (false when missing).
bool IsReadable(const std::string& name);
// Whether the name is a directory (links followed).
bool IsDirectory(const std::string& name);
bool DeleteFile(const std::string& name);
// Renames or moves `from` to `to`; refused (false) when `to` is another
// existing file, as the programs delete a backup before renaming onto it.
bool RenameFile(const std::string& from, const std::string& to);

// Regular files matching `pattern` (links to regular files count).
int CountMatches(const std::string& pattern);
// Their names, as the host spells them, in directory order.
std::vector<std::string> ListMatches(const std::string& pattern);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& name);
// Exactly `count` bytes from 1-based `pos`; nothing on a short read.
std::optional<std::string> ReadBytesAt(const std::string& name, long pos, size_t count);
// The lines of a text file without their ends (CR LF, LF or CR).
std::optional<std::vector<std::string>> ReadLines(const std::string& name);
// A whole text file in code page 437: a UTF-8 file (textcode.h) decoded,
// its byte-order mark left out.
std::optional<std::string> ReadTextFile(const std::string& name);

// Replaces the file with `bytes`: written beside it, flushed to disk and
// renamed over it, so the old contents survive any failure. Throws
// FatalError when the host refuses.
void WriteWholeFile(const std::string& name, const std::string& bytes);
// As WriteWholeFile, but reports failure as false with the error text.
// Without `flushToDisk` the file still replaces the old one atomically but
// is left to the host to write out: for short-lived files read at once.
bool TryWriteWholeFile(const std::string& name, const std::string& bytes, std::string* error,
                       bool flushToDisk = true);
// Appends to the file, creating it when missing. Throws FatalError.
void AppendToFile(const std::string& name, const std::string& bytes);
// Opens a data file: a directory, FIFO or device is refused (-1, errno
// EISDIR or kErrNotAFile) without ever waiting on it. `flags` as for open.
int OpenDataFile(const std::string& path, int flags, mode_t mode = 0);
// For tests of files that cannot be opened (which a privileged user can
// always open): asked before each OpenDataFile; a non-zero errno it
// returns makes that open fail with it.
using OpenFaultHook = int (*)(const std::string& path, int flags);
void SetOpenFaultHook(OpenFaultHook hook);
// Writes all of `bytes` to an open descriptor, from byte `offset` (0-based)
// or at the current position when it is negative; false with errno set
// when the host refuses (a full disk gives ENOSPC).
bool WriteAllBytes(int fd, std::string_view bytes, long offset = -1);

// Overwrites bytes of an existing file from 1-based `pos`. Throws FatalError.
void WriteBytesAt(const std::string& name, long pos, const std::string& bytes);

}  // namespace ql3
