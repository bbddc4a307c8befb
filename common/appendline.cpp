// Appending a line without joining it to the last one, undone on failure.
#include "appendline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fatal.h"
#include "lineends.h"
#include "sysfile.h"
#include "unique_fd.h"

namespace ql3 {

namespace {

FileResult Failure(const std::string& path, int err) { return FileFailure("append to", path, err); }

// The first and the last bytes of the file: enough to know its line end
// and whether its last line is ended.
bool EndsOf(int fd, off_t size, std::string& head, char& last) {
  head.resize(size_t(std::min<off_t>(size, 4096)));
  if (!head.empty() && ::pread(fd, head.data(), head.size(), 0) != ssize_t(head.size())) return false;
  last = '\n';
  return size == 0 || ::pread(fd, &last, 1, size - 1) == 1;
}

}  // namespace

FileResult AppendLineToFile(const std::string& path, const std::string& line) {
  struct stat before {};
  const bool existed = ::stat(path.c_str(), &before) == 0;
  UniqueFd f(OpenDataFile(path, O_RDWR | O_CREAT, 0666));
  struct stat st {};
  if (f.fd < 0 || fstat(f.fd, &st) != 0) return Failure(path, errno);
  std::string head;
  char last = '\n';
  if (!EndsOf(f.fd, st.st_size, head, last)) return Failure(path, errno);
  const std::string_view end = LineEndStyle(head);
  std::string bytes;
  if (!EndsWithLineEnd(std::string_view(&last, 1))) bytes.append(end);
  bytes.append(line);
  bytes.append(end);
  if (!WriteAllBytes(f.fd, bytes, long(st.st_size)) || ::fsync(f.fd) != 0) {
    const int err = errno;
    if (existed) {
      (void)!::ftruncate(f.fd, st.st_size);
    } else {
      ::unlink(path.c_str());
    }
    return Failure(path, err);
  }
  if (!f.Close()) return Failure(path, errno);
  return FileResult{};
}

}  // namespace ql3
