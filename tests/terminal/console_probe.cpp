// A small program on the real terminal console, driven by test_console.py:
// it draws coloured cells and CP437 glyphs, and writes every key or click it
// gets onto the screen. Keys: q quits, k kills the probe with SIGSEGV, r asks
// for 28 rows, p pauses for a second and then shows the next two keys.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "console.h"
#include "fatal.h"
#include "terminal.h"

namespace {

void DrawScreen(ql3::Console& con) {
  con.ClearScreen();
  con.WriteText(1, 1, "Console probe", 0x1E);
  // Glyphs of control codes, the house, shades, blocks, frames and NBSP.
  con.WriteText(2, 1, "\x01\x03\x0e\x10\x12\x16\x7f\xb0\xb1\xb2\xdb\xce\x82\xe1\xff|", 0x4F);
  for (int i = 0; i < 8; ++i) con.WriteText(3, 1 + 2 * i, "##", (i << 4) | 15);
  con.WriteText(con.Rows(), 1, "bottom row", 0x70);
  con.WriteChar(con.Rows(), con.Cols(), '*', 0x0E);
  con.WriteText(5, 1, "ready pid=" + std::to_string(getpid()), 0x07);
}

std::string Mods(const ql3::ShiftState& s) {
  return std::string(s.shift ? "S" : "-") + (s.ctrl ? "C" : "-") + (s.alt ? "A" : "-");
}

// The keys typed during a pause, as a loop that does not empty the buffer
// reads them afterwards.
void ShowKeysAfterPause(ql3::Console& con) {
  con.Pause(18);
  std::string line = "after pause:";
  for (int got = 0; got < 2;) {
    int k = con.KeyPoll();
    if (k == 0) continue;
    line += " " + std::to_string(k);
    ++got;
  }
  con.WriteText(8, 1, line, 0x0A);
}

}  // namespace

int main() {
  try {
    ql3::Console con(std::make_unique<ql3::TerminalBackend>());
    DrawScreen(con);
    con.ShowPointer();
    for (int n = 1;; ++n) {
      int row = 0, col = 0;
      int k = con.WaitKeyOrClick(row, col);
      if (con.QuitRequested()) break;
      std::string line = "#" + std::to_string(n) + " ";
      if (k >= 1000) {
        line += "click=" + std::to_string(k) + " at " + std::to_string(row) + "," +
                std::to_string(col);
      } else {
        line += "key=" + std::to_string(k) + " mods=" + Mods(con.Shift());
      }
      line.resize(60, ' ');
      con.WriteText(7, 1, line, 0x0A);
      if (k == 'q') break;
      if (k == 'k') std::raise(SIGSEGV);
      if (k == 'p') ShowKeysAfterPause(con);
      if (k == 'r') {
        con.SetRows(28);
        DrawScreen(con);
      }
    }
  } catch (const ql3::FatalError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
