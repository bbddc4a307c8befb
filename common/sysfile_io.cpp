// Reading and writing whole files and byte ranges. Files are opened, used
// and closed within one call.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fatal.h"
#include "lineends.h"
#include "safefile.h"
#include "sysfile.h"
#include "textcode.h"
#include "unique_fd.h"

namespace ql3 {

namespace {

// Reads up to `count` bytes from `offset`; fewer only at the end of file.
bool ReadSome(int fd, std::string& out, size_t count, off_t offset) {
  // The buffer is sized to the whole request so pread writes straight into it; the final resize
  // trims it, so a read that meets end of file after 3 of 10 bytes returns true with a 3-byte
  // string.
  out.resize(count);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::pread(fd, out.data() + done, count - done, offset + static_cast<off_t>(done));
    // An interrupted read is retried at the same offset rather than reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // Zero bytes means end of file; this is the only way the result comes back shorter than
    // `count` with true.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return true;
}

// Process-wide and set only through SetOpenFaultHook; while it is null, opens go straight to the
// host.
OpenFaultHook gOpenFault = nullptr;

}  // namespace

void SetOpenFaultHook(OpenFaultHook hook) { gOpenFault = hook; }

int OpenDataFile(const std::string& path, int flags, mode_t mode) {
  if (gOpenFault != nullptr) {
    if (int err = gOpenFault(path, flags)) {
      errno = err;
      return -1;
    }
  }
  // O_NONBLOCK keeps open from waiting on a FIFO or device with no other end; it is cleared again
  // once the entry is known to be a regular file, so later reads and writes block as usual.
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // errno is captured before close can change it; if fstat failed, `st` stays zeroed, so S_ISDIR
    // is false and kErrNotAFile is reported.
    int err = S_ISDIR(st.st_mode) ? EISDIR : kErrNotAFile;
    ::close(fd);
    errno = err;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool WriteAllBytes(int fd, std::string_view bytes, long offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A negative offset writes at the descriptor's position; otherwise pwrite puts each remaining
    // piece at `offset` plus what is already written and leaves the file position alone.
    ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                           : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                      static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that accepts nothing is reported as a full disk so the caller always finds an
      // errno.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool IsReadable(const std::string& name) {
  UniqueFd f(OpenDataFile(ResolvePath(name), O_RDONLY));
  return f.fd >= 0;
}

std::optional<std::string> ReadFileBytes(const std::string& name) {
  UniqueFd f(OpenDataFile(ResolvePath(name), O_RDONLY));
  struct stat st {};
  if (f.fd < 0 || fstat(f.fd, &st) != 0) return std::nullopt;
  std::string out, chunk;
  off_t offset = 0;
  // The size is only a hint: read until the end really comes.
  size_t want = static_cast<size_t>(st.st_size) + 1;
  // With one byte more than the stat size asked for, a file that did not grow ends in one short
  // read (10 bytes: want 11, get 10, stop); a file that grew keeps the loop going in 64 KiB reads
  // until one comes back short.
  while (true) {
    if (!ReadSome(f.fd, chunk, want, offset)) return std::nullopt;
    out += chunk;
    offset += static_cast<off_t>(chunk.size());
    if (chunk.size() < want) break;
    want = 65536;
  }
  return out;
}

std::optional<std::string> ReadBytesAt(const std::string& name, long pos, size_t count) {
  if (pos < 1) return std::nullopt;
  UniqueFd f(OpenDataFile(ResolvePath(name), O_RDONLY));
  std::string out;
  // A read that ends early, such as 3 bytes at position 9 of a 10-byte file giving only "9", is
  // reported as nothing rather than as part of the range.
  if (f.fd < 0 || !ReadSome(f.fd, out, count, static_cast<off_t>(pos - 1)) || out.size() != count) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<std::string>> ReadLines(const std::string& name) {
  std::optional<std::string> bytes = ReadFileBytes(name);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

std::optional<std::string> ReadTextFile(const std::string& name) {
  std::optional<std::string> bytes = ReadFileBytes(name);
  if (!bytes) return std::nullopt;
  const TextForm form = DecideTextForm(*bytes);
  std::string_view text(*bytes);
  // The byte-order mark is removed before decoding so it never shows up as characters.
  if (form.bom) text.remove_prefix(kUtf8Bom.size());
  return DecodeText(text, form);
}

bool TryWriteWholeFile(const std::string& name, const std::string& bytes, std::string* error,
                       bool flushToDisk) {
  FileResult r = ReplaceFileSafely(ResolvePath(name), bytes, nullptr, flushToDisk);
  // errno is set from the result as well, so a caller that checks only the return value can still
  // find the reason.
  if (!r && error != nullptr) *error = r.error;
  if (!r) errno = r.err;
  return r.ok;
}

void WriteWholeFile(const std::string& name, const std::string& bytes) {
  std::string error;
  if (!TryWriteWholeFile(name, bytes, &error)) throw FatalError(error);
}

void AppendToFile(const std::string& name, const std::string& bytes) {
  UniqueFd f(OpenDataFile(ResolvePath(name), O_WRONLY | O_APPEND | O_CREAT, 0666));
  // Close is checked too, since the host may report a failed write only then; whichever step
  // fails, its errno goes into the thrown error.
  if (f.fd < 0 || !WriteAllBytes(f.fd, bytes) || !f.Close()) ThrowFileError("write", name, errno);
}

void WriteBytesAt(const std::string& name, long pos, const std::string& bytes) {
  if (pos < 1) ThrowFileError("write", name, EINVAL);
  UniqueFd f(OpenDataFile(ResolvePath(name), O_WRONLY));
  // Position 1 is byte offset 0; without O_CREAT a missing file fails, while writing past the end
  // extends the file.
  if (f.fd < 0 || !WriteAllBytes(f.fd, bytes, pos - 1) || !f.Close()) {
    ThrowFileError("write", name, errno);
  }
}

}  // namespace ql3
