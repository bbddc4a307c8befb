// BUFINXX: reads a file in buffers of 4096 bytes and hands out one line per
// call. A line that runs past the buffer's end is read again at the start
// of the next buffer.
#include "bufinxx.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sysfile.h"

namespace ql3 {

namespace {

void NoteLineEnd(LineReader& r, const char* end) {
  if (r.lineEnd.empty()) r.lineEnd = end;
}

// End of reading: flag -1, buffer emptied, file closed.
std::string Finish(LineReader& r, int& eofFlag) {
  eofFlag = -1;
  if (r.crPending) NoteLineEnd(r, "\r");
  r.crPending = false;
  r.bufferSize = 0;
  r.scanPos = 1;
  r.lastLineEnd = 0;
  if (r.open) ::close(r.fd);
  r.fd = -1;
  r.open = false;
  return r.result;
}

bool OpenFile(LineReader& r, const std::string& name) {
  r.error = 0;
  r.lineEnd.clear();
  r.crPending = false;
  // A FIFO, device or directory is refused here, never waited on.
  r.fd = OpenDataFile(ResolvePath(name), O_RDONLY);
  if (r.fd < 0) {
    r.error = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(r.fd, &st) != 0) {
    r.error = errno;
    ::close(r.fd);
    r.fd = -1;
    return false;
  }
  r.open = true;
  r.length = st.st_size;
  r.position = 0;
  r.remaining = r.length;
  return true;
}

// Fills the buffer from the current file position: 4096 bytes, or what is
// left when that is less.
bool FillBuffer(LineReader& r) {
  const int64_t want = r.remaining < kLineBufferSize ? r.remaining : kLineBufferSize;
  int64_t got = 0;
  while (got < want) {
    ssize_t n = ::pread(r.fd, r.buffer.data() + got, size_t(want - got), off_t(r.position + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      r.error = n < 0 ? errno : EIO;
      return false;
    }
    got += n;
  }
  r.bufferSize = int(want);
  r.position += want;
  r.scanPos = 1;
  return true;
}

// The next line of the buffer, when a line end follows the scan position.
// CR LF, a lone LF and a lone CR each end a line; the character after a CR
// is skipped only when it is the LF of a CR LF. A CR that ends the buffer
// leaves that question to the next buffer.
bool NextLineInBuffer(LineReader& r) {
  int start = r.scanPos - 1;
  if (r.crPending && start < r.bufferSize) {
    r.crPending = false;
    const bool lf = r.buffer[size_t(start)] == '\n';
    NoteLineEnd(r, lf ? "\r\n" : "\r");
    if (lf) r.scanPos = ++start + 1;
  }
  if (start >= r.bufferSize) return false;
  int at = start;
  while (at < r.bufferSize && r.buffer[size_t(at)] != '\r' && r.buffer[size_t(at)] != '\n') ++at;
  if (at == r.bufferSize) return false;
  r.result.assign(r.buffer.data() + start, size_t(at - start));
  r.lastLineEnd = at + 1;
  r.scanPos = at + 2;
  if (r.buffer[size_t(at)] == '\n') {
    NoteLineEnd(r, "\n");
  } else if (at + 1 == r.bufferSize) {
    r.crPending = true;
  } else {
    const bool lf = r.buffer[size_t(at + 1)] == '\n';
    NoteLineEnd(r, lf ? "\r\n" : "\r");
    if (lf) ++r.scanPos;
  }
  return true;
}

// A file that changed its length while it was read was not read whole.
void CheckWholeFileRead(LineReader& r) {
  struct stat st {};
  if (r.open && ::fstat(r.fd, &st) == 0 && st.st_size != r.length) r.error = EIO;
}

std::string Tail(const LineReader& r) {
  const int start = r.scanPos - 1;
  if (start >= r.bufferSize) return std::string();
  std::string tail(r.buffer.data() + start, size_t(r.bufferSize - start));
  if (!tail.empty() && tail.back() == 26) tail.pop_back();
  return tail;
}

}  // namespace

LineReader::~LineReader() {
  if (open) ::close(fd);
}

std::string BUFINXX(LineReader& r, const std::string& name, int& eofFlag) {
  if (name.empty()) {
    r.result.clear();
    return Finish(r, eofFlag);
  }
  if (!r.open) {
    eofFlag = 0;
    r.result.clear();
    if (!OpenFile(r, name)) return Finish(r, eofFlag);
    if (r.length == 0 || !FillBuffer(r)) return Finish(r, eofFlag);
  }
  for (;;) {
    if (NextLineInBuffer(r)) {
      eofFlag = 0;
      return r.result;
    }
    if (r.position >= r.length) {
      r.result = Tail(r);
      CheckWholeFileRead(r);
      return Finish(r, eofFlag);
    }
    if (r.scanPos == 1) {
      // No line end in a whole buffer: such lines never occur in files the
      // system writes. Hand the buffer out as one line rather than loop.
      r.result.assign(r.buffer.data(), size_t(r.bufferSize));
      r.scanPos = r.bufferSize + 1;
      eofFlag = 0;
      return r.result;
    }
    // The bytes from the scan position on are read again with the next
    // buffer.
    const int back = r.bufferSize - (r.scanPos - 1);
    r.position -= back;
    r.remaining += back;
    r.remaining -= r.bufferSize;
    if (r.remaining <= 0) {
      r.result.clear();  // nothing follows the last line end
      return Finish(r, eofFlag);
    }
    if (!FillBuffer(r)) {
      r.result.clear();
      return Finish(r, eofFlag);
    }
  }
}

LineReader& DefaultLineReader() {
  static LineReader reader;
  return reader;
}

std::string BUFINXX(const std::string& name, int& eofFlag) {
  return BUFINXX(DefaultLineReader(), name, eofFlag);
}

}  // namespace ql3
