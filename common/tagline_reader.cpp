// ReadTagLine: reads a file in buffers of 4096 bytes and hands out one line per
// call. A line that runs past the buffer's end is read again at the start
// of the next buffer. The file is read through once when it is opened, to
// decide its encoding.
#include "tagline_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sysfile.h"

namespace ql3 {

namespace {

// Hands out `n` bytes from `p` as the next line.
void SetLine(LineReader& r, const char* p, size_t n) {
  r.raw.assign(p, n);
  r.foreign = false;
  if (r.form.Utf8())
    r.result = Utf8ToCp437(r.raw, &r.foreign);
  else
    r.result = r.raw;
}

void ClearLine(LineReader& r) {
  r.result.clear();
  r.raw.clear();
  r.foreign = false;
}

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

// Reads the whole file once to decide its encoding; a byte-order mark is
// stepped over.
bool DecideEncoding(LineReader& r) {
  EncodingScan scan;
  int64_t at = 0;
  while (at < r.length) {
    const int64_t want = std::min<int64_t>(r.length - at, kLineBufferSize);
    ssize_t n = ::pread(r.fd, r.buffer.data(), size_t(want), off_t(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      r.error = n < 0 ? errno : EIO;
      return false;
    }
    scan.Feed(std::string_view(r.buffer.data(), size_t(n)));
    at += n;
  }
  r.form = scan.Result();
  if (r.form.bom) {
    r.position = int64_t(kUtf8Bom.size());
    r.remaining = r.length - r.position;
  }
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
  SetLine(r, r.buffer.data() + start, size_t(at - start));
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

void SetTail(LineReader& r) {
  const int start = r.scanPos - 1;
  size_t n = start >= r.bufferSize ? 0 : size_t(r.bufferSize - start);
  if (n > 0 && r.buffer[size_t(start) + n - 1] == 26) --n;
  SetLine(r, r.buffer.data() + (n > 0 ? start : 0), n);
}

}  // namespace

LineReader::~LineReader() {
  if (open) ::close(fd);
}

std::string ReadTagLine(LineReader& r, const std::string& name, int& eofFlag) {
  if (name.empty()) {
    ClearLine(r);
    return Finish(r, eofFlag);
  }
  if (!r.open) {
    eofFlag = 0;
    ClearLine(r);
    r.form = TextForm{};
    if (!OpenFile(r, name) || !DecideEncoding(r)) return Finish(r, eofFlag);
    if (r.remaining == 0 || !FillBuffer(r)) return Finish(r, eofFlag);
  }
  for (;;) {
    if (NextLineInBuffer(r)) {
      eofFlag = 0;
      return r.result;
    }
    if (r.position >= r.length) {
      SetTail(r);
      CheckWholeFileRead(r);
      return Finish(r, eofFlag);
    }
    if (r.scanPos == 1) {
      // No line end in a whole buffer: such lines never occur in files the
      // system writes. Hand the buffer out as one line rather than loop,
      // cut before a UTF-8 character the buffer holds only part of.
      size_t cut = size_t(r.bufferSize);
      if (r.form.Utf8()) cut -= IncompleteUtf8Tail(std::string_view(r.buffer.data(), cut));
      SetLine(r, r.buffer.data(), cut);
      r.scanPos = int(cut) + 1;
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
      ClearLine(r);  // nothing follows the last line end
      return Finish(r, eofFlag);
    }
    if (!FillBuffer(r)) {
      ClearLine(r);
      return Finish(r, eofFlag);
    }
  }
}

LineReader& DefaultLineReader() {
  static LineReader reader;
  return reader;
}

std::string ReadTagLine(const std::string& name, int& eofFlag) {
  return ReadTagLine(DefaultLineReader(), name, eofFlag);
}

}  // namespace ql3
