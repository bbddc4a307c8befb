// A file descriptor that is closed on every way out of a scope, keeping
// errno as it was; Close() is the checked close that reports a delayed
// write error.
#pragma once

#include <unistd.h>

#include <cerrno>

namespace ql3 {

struct UniqueFd {
  int fd;
  explicit UniqueFd(int f = -1) : fd(f) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd >= 0) {
      int saved = errno;
      ::close(fd);
      errno = saved;
    }
  }
  bool Close() {
    int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
};

}  // namespace ql3
