// ReadTagLine: the buffered line reader of the tag files, shared by the selector
// and the maintenance program.
//
// Each call returns the next line of the named file without its line end,
// in code page 437: a file found to be UTF-8 when it is opened
// (textcode.h) has each line decoded, its byte-order mark left out; the
// line's own bytes stay beside it.
// CR LF, a lone LF and a lone CR each end a line, so files written on DOS,
// on Linux and on old Macs read alike; the reader notes which line end came
// first, so a file can be written back in its own style. The call that reaches the end of
// the file sets the end flag to -1 and returns the text after the last line
// end (the tail), without one Ctrl-Z at the very end; the file is then
// closed and a later call with the name starts again from the top. While a
// file is open the name is not looked at, except that an empty name ends
// reading at once (flag -1, empty text).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "textcode.h"

namespace ql3 {

inline constexpr int kLineBufferSize = 4096;

// The reader's state between calls; one file at a time.
struct LineReader {
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  bool open = false;
  int fd = -1;
  int64_t length = 0;     // of the open file
  int64_t position = 0;   // file position of the next buffer read
  int64_t remaining = 0;  // bytes of the file not yet consumed
  std::array<char, kLineBufferSize> buffer{};
  int bufferSize = 0;
  int scanPos = 1;      // 1-based buffer position where the next line starts
  int lastLineEnd = 0;  // buffer position of the CR that ended the last line
  std::string result;   // text returned by the most recent call
  int error = 0;        // errno of a failed open or read; 0 otherwise
  bool crPending = false;  // the buffer ended with a CR: skip an LF next
  std::string lineEnd;     // the first line end read: "\r\n", "\n", "\r" or ""
  TextForm form;           // the file's encoding, decided when it is opened
  std::string raw;         // the bytes of the line in `result`, as in the file
  bool foreign = false;    // `result` shows a stand-in for a character
};

std::string ReadTagLine(LineReader& reader, const std::string& name, int& eofFlag);
// The same on the process-wide reader.
std::string ReadTagLine(const std::string& name, int& eofFlag);
LineReader& DefaultLineReader();

}  // namespace ql3
