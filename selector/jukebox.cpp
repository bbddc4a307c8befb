// PlayJukebox: the tune file check and the random tune.
#include "jukebox.h"

#include "tagline_reader.h"
#include "strutil.h"

namespace ql3 {
namespace {

bool IsEof(const std::string& line) { return Trim(line) == "[EOF]"; }

bool IsTitle(const std::string& line) {
  std::string t = Trim(line);
  return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

bool HasBracket(const std::string& line) { return line.find_first_of("[]") != std::string::npos; }

// Counts the lines before "[EOF]" and checks their layout; false on a bad
// line or when the file ends without "[EOF]".
bool CountLines(const std::string& fileName, int& lines) {
  LineReader reader;
  lines = 0;
  for (;;) {
    int eof = 0;
    std::string line = ReadTagLine(reader, fileName, eof);
    if (eof == -1) return false;  // a piece after the last CR LF is not a line
    if (IsEof(line)) return true;
    ++lines;
    bool titleLine = lines % 2 == 1;
    if (titleLine ? !IsTitle(line) : HasBracket(line)) return false;
  }
}

}  // namespace

void PlayJukebox(JukeboxState& state, const std::string& fileName, std::string& title,
              std::string& tune) {
  title.clear();
  tune.clear();
  if (fileName != state.lastFile) {
    state.lastFile = fileName;
    state.counted = false;
  } else if (state.error) {
    return;
  }
  if (!state.counted) {
    state.error = false;
    state.counted = true;
    int lines = 0;
    bool good = CountLines(fileName, lines);
    state.tunes = lines / 2;
    if (!good || state.tunes == 0) state.error = true;
  }
  if (state.error) return;

  int k = SystemRandom().Next(state.tunes - 1) + 1;
  LineReader reader;
  for (int line = 1; line <= 2 * k; ++line) {
    int eof = 0;
    std::string text = ReadTagLine(reader, fileName, eof);
    if (line == 2 * k - 1) title = text;
    if (line == 2 * k) tune = text;
    if (eof == -1) break;
  }
}

}  // namespace ql3
