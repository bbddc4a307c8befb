// A small program on the real terminal console, driven by test_widgets.py:
// the line editor (with word-wise motion), then the list picker, then a
// question. Every result is written onto the screen for the test to read.
#include <cstdio>
#include <memory>
#include <string>

#include "console.h"
#include "word_motion.h"
#include "fatal.h"
#include "line_editor.h"
#include "list_picker.h"
#include "dialogs.h"
#include "terminal.h"

namespace {

using ql3::Console;

void Status(Console& con, int row, const std::string& text) {
  std::string line = text;
  line.resize(70, ' ');
  con.WriteText(row, 1, line, 0x0A);
}

// The editor on row 5, called again after Ctrl+Left and Ctrl+Right.
void EditField(Console& con) {
  std::string text = "hello world         ";
  int length = 0, exit = 0, row = 5, col = 11, cursor = 11, clears = 0;
  for (;;) {
    int r = row, c = col;
    ql3::EditLine(con, text, length, exit, 0, 0, 0x1F, 0x1F, r, c, cursor, clears);
    ql3::MoveByWord(exit, col, cursor, text);
    if (exit != ql3::key::kCtrlLeft && exit != ql3::key::kCtrlRight) break;
  }
  con.PaintBox(row, col, row, col + 19, 0x07);
  Status(con, 7,
         "edit exit=" + std::to_string(exit) + " text=[" + text +
             "] len=" + std::to_string(length) + " cursor=" + std::to_string(cursor));
}

// Twelve items in a five-row window at (10, 11), until Enter or a double click.
void PickItem(Console& con) {
  std::string items;
  for (int i = 1; i <= 12; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Item %02d   ", i);
    items += buf;
  }
  ql3::PickerState st;
  int current = 1, top = 1, event = 12;
  int lastEvent = 0;
  ql3::ListLook look;
  look.normalAttr = 0x17;
  look.highlightAttr = 0x70;
  look.visibleRows = 5;
  look.hotAttr = 0x1E;
  look.hotCurrentAttr = 0x74;
  for (;;) {
    int row = 10, col = 11;
    ql3::PickFromList(con, st, 10, items, current, top, event, look, row, col);
    if (event != 0) lastEvent = event;
    Status(con, 17,
           "pick current=" + std::to_string(current) + " top=" + std::to_string(top) +
               " last=" + std::to_string(lastEvent));
    if (event == 13 || event == ql3::kMouseDoubleClick) break;
    event = 0;
  }
}

}  // namespace

int main() {
  try {
    Console con(std::make_unique<ql3::TerminalBackend>());
    con.ResetMouse();
    con.ClearScreen();
    con.WriteText(1, 1, "Widget probe", 0x1E);
    con.WriteText(3, 1, "ready", 0x07);
    con.ShowPointer();
    EditField(con);
    if (con.QuitRequested()) return 1;
    PickItem(con);
    if (con.QuitRequested()) return 1;
    char answer = ql3::AskChoice(con, "Leave the probe Y/[N]?", 16, "YN", 'N', 80, 0x70);
    Status(con, 19, std::string("answer=") + answer);
    ql3::ShowMessage(con, " Bye ", 1, 0, 80, 0);
  } catch (const ql3::FatalError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
