// EditLine: the one-line editor. The field lives on the screen while the
// editor runs; `cells` mirrors it so that a field partly off the screen
// loses nothing.
#include "line_editor.h"

#include <algorithm>

#include "strutil.h"

namespace ql3 {
namespace {

struct Shape {
  int start, end;
};

// A key waiting, or a mouse button held alone.
struct Input {
  int key = 0;      // non-zero: a key code
  int buttons = 0;  // else: kButton* of the primary-mapped state
  int row = 0, col = 0;
};

class Editor {
 public:
  Editor(Console& con, const std::string& text, int numbersOnly, int upperCase, int editColour,
         int row, int col)
      : con_(con),
        cells_(text),
        row_(row),
        col_(col),
        width_(static_cast<int>(text.size())),
        edit_(editColour),
        numbers_(numbersOnly == 1),
        upper_(upperCase == 1) {
    if (upper_) {
      for (char& c : cells_) c = FoldUpper(c);
    }
    original_ = cells_;
  }

  // Runs until an exit; returns the exit code and sets the click cell.
  int Run(int& cursorCol, bool clears, int& clickRow, int& clickCol);
  // The field as shown, trailing blanks included.
  std::string ReadBack() const;

 private:
  int LastCol() const { return col_ + width_ - 1; }
  int Cur() const { return col_ + cur_; }
  void Draw() { con_.WriteText(row_, col_, cells_, edit_); }
  void PlaceCursor();
  Input Wait();
  bool OnField(const Input& in) const {
    return in.row == row_ && in.col >= col_ && in.col <= LastCol();
  }
  void DeleteAt(int index);
  int TrimmedLength() const;
  // Each returns 0 to keep editing, else the exit code.
  int Extended(int code);
  int Typed(int code);
  bool Put(int& code);  // the code as put (upper-cased)
  void Paste(const std::string& text);

  Console& con_;
  std::string cells_, original_;
  int row_, col_, width_;
  int edit_;
  bool numbers_, upper_;
  int cur_ = 0;  // 0-based cell of the cursor
  bool insert_ = false;
  bool clears_ = false;  // first-key-clears still pending
  int pendingKey_ = 0;   // a key kept by first-key-clears
  bool mono_ = false;
};

void Editor::PlaceCursor() {
  if (insert_) {
    mono_ ? con_.SetCursorShape(6, 13) : con_.SetCursorShape(3, 7);
  } else {
    mono_ ? con_.SetCursorShape(12, 13) : con_.SetCursorShape(6, 7);
  }
  con_.SetCursor(row_, Cur());
}

// Waits until a key is waiting or exactly one button is held. The console's
// polls wait for input when nothing happens, so this does not spin.
// The primary button held on the cursor's cell does nothing more than end
// a pending first-key-clears.
Input Editor::Wait() {
  bool mouse = con_.MousePresent();
  if (mouse) con_.ShowPointer();
  Input in;
  for (;;) {
    if (con_.KeyWaiting()) {  // shows the screen, then looks
      in.key = con_.KeyPoll();
      if (in.key != 0) break;
      continue;
    }
    if (!mouse) continue;
    con_.MouseState(in.buttons, in.row, in.col);
    if (in.buttons == kButtonLeft && in.row == row_ && in.col == Cur()) {
      clears_ = false;
      continue;
    }
    if (in.buttons == kButtonLeft || in.buttons == kButtonRight || in.buttons == kButtonMiddle)
      break;
  }
  if (mouse) con_.HidePointer();
  return in;
}

void Editor::DeleteAt(int index) {
  cells_.erase(static_cast<size_t>(index), 1);
  cells_ += ' ';
  Draw();
}

int Editor::TrimmedLength() const {
  size_t end = cells_.find_last_not_of(' ');
  return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
}

int Editor::Extended(int code) {
  if (code == key::kPaste) {
    Paste(con_.TakePaste());
    return 0;
  }
  clears_ = false;
  switch (code) {
    case key::kLeft:
      if (cur_ == 0) return code;
      --cur_;
      return 0;
    case key::kRight:
      if (cur_ == width_ - 1) return code;
      ++cur_;
      return 0;
    case key::kHome:
      cur_ = 0;
      return 0;
    case key::kEnd:
      cur_ = std::min(TrimmedLength(), width_ - 1);
      return 0;
    case key::kDel:
      DeleteAt(cur_);
      return 0;
    case key::kIns:
      insert_ = !insert_;
      return 0;
  }
  if (code == key::AltLetter('C')) {
    cells_.assign(static_cast<size_t>(width_), ' ');
    cur_ = 0;
    Draw();
    return 0;
  }
  if (code == key::AltLetter('R')) {
    cells_ = original_;
    Draw();
    return 0;
  }
  return code;
}

bool NumberKey(int code) {
  return (code >= '0' && code <= '9') || code == '+' || code == '-' || code == '.' || code == 'E' ||
         code == 'e';
}

int Editor::Typed(int code) {
  if (clears_) {
    clears_ = false;
    cells_.assign(static_cast<size_t>(width_), ' ');
    cur_ = 0;
    Draw();
    pendingKey_ = code;
    return 0;
  }
  if (!Put(code)) return 0;
  Draw();
  if (cur_ == width_ - 1) return code;
  ++cur_;
  return 0;
}

// Puts a character the field takes at the cursor (inserted or over the old
// one); false when the field does not take it.
bool Editor::Put(int& code) {
  if (numbers_ && !NumberKey(code)) return false;
  if (upper_) code = FoldUpper(code);
  if (insert_) {
    cells_.insert(static_cast<size_t>(cur_), 1, static_cast<char>(code));
    cells_.pop_back();
  } else {
    cells_[static_cast<size_t>(cur_)] = static_cast<char>(code);
  }
  return true;
}

// A paste is typed from the cursor: its first line, control characters
// left out, cut at the end of the field; it never ends the editing.
void Editor::Paste(const std::string& text) {
  size_t start = text.find_first_not_of("\r\n");
  if (start == std::string::npos) return;
  size_t end = text.find_first_of("\r\n", start);
  std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (clears_) {
    clears_ = false;
    cells_.assign(static_cast<size_t>(width_), ' ');
    cur_ = 0;
  }
  for (char c : line) {
    int code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127 || !Put(code)) continue;
    if (cur_ == width_ - 1) break;
    ++cur_;
  }
  Draw();
}

int Editor::Run(int& cursorCol, bool clears, int& clickRow, int& clickCol) {
  Shape entry{0, 0};
  con_.GetCursorShape(entry.start, entry.end);
  insert_ = entry.end - entry.start + 1 >= 4;  // a tall cursor means insert mode
  int adapter = con_.Adapter();
  mono_ = adapter == kAdapterMono || adapter == kAdapterHercules;
  clears_ = clears;
  cur_ = std::clamp(cursorCol, col_, LastCol()) - col_;
  int takeBefore = con_.TakeAlso(Console::kTakePaste);  // a paste is for this field
  Draw();
  int exitCode = 0;
  while (exitCode == 0) {
    PlaceCursor();
    if (pendingKey_ != 0) {
      int k = pendingKey_;
      pendingKey_ = 0;
      exitCode = Typed(k);
      continue;
    }
    Input in = Wait();
    if (in.key < 0) {
      exitCode = Extended(in.key);
    } else if (in.key == key::kEnter || in.key == key::kEsc) {
      exitCode = in.key;
    } else if (in.key == key::kBackspace) {
      if (cur_ == 0) {
        exitCode = in.key;
      } else {
        DeleteAt(--cur_);
      }
    } else if (in.key == key::kTab) {
      exitCode = in.key;  // the caller's: it may move on to the next field
    } else if (in.key > 0) {
      // Control characters (Ctrl+letters) are never typed into a field.
      if (in.key >= ' ' && in.key <= 255) exitCode = Typed(in.key);
    } else if (in.buttons == kButtonLeft && OnField(in)) {
      cur_ = in.col - col_;
      clears_ = false;
    } else {
      con_.IgnoreHeld();
      exitCode = in.buttons == kButtonLeft    ? kMousePrimary
                 : in.buttons == kButtonRight ? kMouseSecondary
                                              : kMouseMiddle;
      clickRow = in.row;
      clickCol = in.col;
    }
  }
  cursorCol = Cur();
  con_.SetCursorShape(entry.start, entry.end);
  con_.TakeAlso(takeBefore);
  return exitCode;
}

std::string Editor::ReadBack() const {
  std::string out = cells_;
  for (int i = 0; i < width_; ++i) {
    if (con_.screen().Inside(row_, col_ + i)) {
      out[static_cast<size_t>(i)] = static_cast<char>(con_.ReadChar(row_, col_ + i));
    }
  }
  return out;
}

}  // namespace

void EditLine(Console& con, std::string& text, int& length, int& exitCode, int numbersOnly,
              int upperCase, int exitColour, int editColour, int& row, int& col, int& cursorCol,
              int& firstKeyClears) {
  if (text.empty()) return;
  con.HidePointer();
  bool wasShown = con.CursorShown();
  con.ShowCursor();
  Editor ed(con, text, numbersOnly, upperCase, editColour, row, col);
  bool clears = firstKeyClears == -1;
  firstKeyClears = 0;
  int clickRow = row, clickCol = col;
  exitCode = ed.Run(cursorCol, clears, clickRow, clickCol);
  text = ed.ReadBack();
  size_t end = text.find_last_not_of(' ');
  length = end == std::string::npos ? 0 : static_cast<int>(end) + 1;
  int width = static_cast<int>(text.size());
  con.PaintBox(row, col, row, col + width - 1, exitColour);
  if (exitCode >= kMousePrimary) {
    row = clickRow;
    col = clickCol;
  }
  if (!wasShown) con.HideCursor();
  con.ShowPointer();
}

}  // namespace ql3
