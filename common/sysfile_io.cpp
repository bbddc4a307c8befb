// Reading and writing whole files and byte ranges. Files are opened, used
// and closed within one call.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "fatal.h"
#include "sysfile.h"

namespace ql3 {

namespace {

// Closes the descriptor on every way out, keeping errno as it was.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) {
      int saved = errno;
      ::close(fd);
      errno = saved;
    }
  }
  // The checked close: a delayed write error shows up here.
  bool Close() {
    int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
};

// Reads up to `count` bytes from `offset`; fewer only at the end of file.
bool ReadSome(int fd, std::string& out, size_t count, off_t offset) {
  out.resize(count);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::pread(fd, out.data() + done, count - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return true;
}

// Where a replacement is written: the real file behind a link, so that
// the link survives the rename.
std::string WriteTarget(const std::string& name) {
  std::string path = ResolvePath(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      path = real;
      std::free(real);
    }
  }
  return path;
}

std::string TempNameFor(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = path.substr(prefix.size());
  return prefix + "." + base + ".ql3-" + std::to_string(getpid()) + ".tmp";
}

// Best effort: makes the rename itself durable.
void SyncDirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.fd >= 0) ::fsync(d.fd);
}

}  // namespace

bool WriteAllBytes(int fd, std::string_view bytes, long offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                           : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                      static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> ReadFileBytes(const std::string& name) {
  Fd f(::open(ResolvePath(name).c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (f.fd < 0 || fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string out, chunk;
  off_t offset = 0;
  // The size is only a hint: read until the end really comes.
  size_t want = static_cast<size_t>(st.st_size) + 1;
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
  Fd f(::open(ResolvePath(name).c_str(), O_RDONLY | O_CLOEXEC));
  std::string out;
  if (f.fd < 0 || !ReadSome(f.fd, out, count, static_cast<off_t>(pos - 1)) || out.size() != count) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<std::string>> ReadLines(const std::string& name) {
  std::optional<std::string> bytes = ReadFileBytes(name);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes->size()) {
    size_t end = bytes->find('\n', start);
    if (end == std::string::npos) end = bytes->size();
    std::string line = bytes->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool TryWriteWholeFile(const std::string& name, const std::string& bytes, std::string* error,
                       bool flushToDisk) {
  std::string target = WriteTarget(name);
  std::string temp = TempNameFor(target);
  struct stat old {};
  bool hadOld = stat(target.c_str(), &old) == 0;
  Fd f(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  bool ok = f.fd >= 0 && (!hadOld || fchmod(f.fd, old.st_mode & 07777) == 0) && WriteAllBytes(f.fd, bytes) &&
            (!flushToDisk || fsync(f.fd) == 0) && f.Close() && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    int err = errno;
    ::unlink(temp.c_str());
    if (error != nullptr) *error = FileErrorText("write", name, err);
    errno = err;
    return false;
  }
  if (flushToDisk) SyncDirectoryOf(target);
  return true;
}

void WriteWholeFile(const std::string& name, const std::string& bytes) {
  std::string error;
  if (!TryWriteWholeFile(name, bytes, &error)) throw FatalError(error);
}

void AppendToFile(const std::string& name, const std::string& bytes) {
  Fd f(::open(ResolvePath(name).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (f.fd < 0 || !WriteAllBytes(f.fd, bytes) || !f.Close()) ThrowFileError("write", name, errno);
}

void WriteBytesAt(const std::string& name, long pos, const std::string& bytes) {
  if (pos < 1) ThrowFileError("write", name, EINVAL);
  Fd f(::open(ResolvePath(name).c_str(), O_WRONLY | O_CLOEXEC));
  if (f.fd < 0 || !WriteAllBytes(f.fd, bytes, pos - 1) || !f.Close()) {
    ThrowFileError("write", name, errno);
  }
}

}  // namespace ql3
