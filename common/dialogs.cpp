// Message box, question, menu button, replace-all and the speaker.
#include "dialogs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "strutil.h"

namespace ql3 {
namespace {

constexpr int kBoxTop = 8;     // the box always opens on this row
constexpr int kSavedRows = 3;  // rows 8 to 10: the box and its shadow
const std::string kPressAnyKey = "Press any key...";

// Where the box of a message of `n` characters goes.
struct BoxLayout {
  int textCol;  // the text starts one cell after this column
  int keyCol;   // "Press any key..." starts one cell after this column
  int left, right;
};

BoxLayout LayOut(int n, int width) {
  BoxLayout b;
  b.textCol = (width - n) / 2 + 1;
  b.keyCol = (width - 16) / 2 + 1;
  b.left = std::min(b.textCol, b.keyCol);
  b.right = std::max(n + b.textCol + 1, b.keyCol + 17);
  return b;
}

// Rows 8 to 10 over the whole screen width, character and attribute.
class SavedRows {
 public:
  explicit SavedRows(Console& con) : con_(con), cols_(con.Cols()) {
    con_.SaveBox(kBoxTop, 1, kBoxTop + kSavedRows - 1, cols_, buf_);
  }
  void Restore() { con_.RestoreBox(kBoxTop, 1, kBoxTop + kSavedRows - 1, cols_, buf_); }

 private:
  Console& con_;
  int cols_;
  std::vector<uint8_t> buf_;
};

// Shadow, blank box and text; the box covers row 8 and, when waiting, row 9.
// A message with a long path is shortened to fit the box on the row.
BoxLayout DrawBox(Console& con, const std::string& message, int lastRow, int width, int colour) {
  std::string text = ShortenPathToFit(message, static_cast<size_t>(std::max(width - 4, 1)));
  BoxLayout b = LayOut(static_cast<int>(std::min<size_t>(text.size(), 1000)), width);
  con.PaintBox(kBoxTop + 1, b.left + 1, lastRow + 1, b.right + 1, 8);
  con.FillBox(kBoxTop, b.left, lastRow, b.right, colour);
  con.WriteText(kBoxTop, b.textCol + 1, text, colour);
  return b;
}

void WaitForKey(Console& con) {
  // The console's key poll waits for input when nothing is waiting.
  while (con.KeyPoll() == 0) {
  }
}

}  // namespace

void ShowMessage(Console& con, const std::string& text, int waitFlag, int ticks, int width,
                 int colour) {
  if (colour == 0) colour = 79;
  con.HidePointer();
  SavedRows saved(con);
  int lastRow = waitFlag != 0 ? kBoxTop + 1 : kBoxTop;
  BoxLayout b = DrawBox(con, text, lastRow, width, colour);
  if (waitFlag != 0) {
    con.WriteText(kBoxTop + 1, b.keyCol + 1, kPressAnyKey, colour);
    WaitForKey(con);
  } else {
    // A key or click ends the message early and is then read as usual.
    con.PauseUnlessInput(ticks);
  }
  saved.Restore();
  con.ShowPointer();
}

void Say(Console& con, const MessageSlot& slot, int width, int colour) {
  ShowMessage(con, slot.text, slot.wait, slot.ticks, width, colour);
}

void Say(Console& con, MessageSlot& slot, const std::string& text, int wait, int ticks, int width,
         int colour) {
  slot.text = text;
  slot.wait = wait;
  slot.ticks = ticks;
  Say(con, slot, width, colour);
}

namespace {

// The allowed key `code` stands for (upper case), or 0.
char Allowed(int code, const std::string& allowed) {
  if (code < 1 || code > 255) return 0;
  char c = static_cast<char>(FoldUpper(code));
  return allowed.find(c) != std::string::npos ? c : 0;
}

}  // namespace

char AskChoice(Console& con, const std::string& question, int pointerCol,
               const std::string& allowedKeys, char defaultAnswer, int width, int colour) {
  con.HidePointer();
  SavedRows saved(con);
  BoxLayout b = DrawBox(con, question, kBoxTop, width, colour);
  con.MovePointer(kBoxTop, b.textCol + pointerCol);
  con.ShowPointer();
  char answer = 0;
  while (answer == 0) {
    int row = 0, col = 0;
    int code = con.WaitKeyOrClick(row, col);
    if (code == kMousePrimary) {
      answer = Allowed(con.ReadChar(row, col), allowedKeys);
    } else {
      answer = Allowed(code, allowedKeys);
      if (answer == 0 && code == key::kEnter) answer = defaultAnswer;
    }
  }
  saved.Restore();
  con.ShowPointer();  // as the message box does; the pointer stays shown
  return answer;
}

namespace {

struct ButtonLabel {
  std::string text;  // without the "%" signs
  int hotStart = 0;  // 0-based place of the hot text in `text`
  std::string hot;
};

ButtonLabel SplitLabel(const std::string& label) {
  ButtonLabel l;
  size_t first = label.find('%');
  size_t last = label.rfind('%');
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '%') continue;
    if (first != std::string::npos && i > first && i < last) {
      if (l.hot.empty()) l.hotStart = static_cast<int>(l.text.size());
      l.hot += label[i];
    }
    l.text += label[i];
  }
  return l;
}

// `width` cells with the label centred in them.
std::string CentredField(const std::string& text, int width, int& offset) {
  offset = (width - static_cast<int>(text.size())) / 2;
  std::string field(static_cast<size_t>(width), ' ');
  for (int i = 0; i < width; ++i) {
    int src = i - offset;
    if (src >= 0 && src < static_cast<int>(text.size()))
      field[static_cast<size_t>(i)] = text[static_cast<size_t>(src)];
  }
  return field;
}

}  // namespace

void MenuButton(Console& con, int row, int col, int width, const std::string& label,
                int panelColour, int faceColour, int hotColour, bool pressed) {
  width = std::clamp(width, 0, con.Cols());
  ButtonLabel l = SplitLabel(label);
  int offset = 0;
  std::string field = CentredField(l.text, width, offset);
  std::string lowerEdge(static_cast<size_t>(width), static_cast<char>(223));
  int shadowAttr = (16 * panelColour) & 0xFF;
  if (pressed) {
    con.WriteText(row + 1, col + 1, lowerEdge, (17 * panelColour) & 0xFF);
    con.WriteChar(row, col, 219, panelColour & 0xFF);
    con.WriteText(row, col + 1, field, 135);
    con.PauseUnlessInput(6);  // a key typed on ends it and is then read
  }
  con.WriteText(row, col, field, faceColour);
  // The hot text stays inside the field even when the label does not fit.
  for (size_t i = 0; i < l.hot.size(); ++i) {
    int at = offset + l.hotStart + static_cast<int>(i);
    if (at >= 0 && at < width)
      con.WriteChar(row, col + at, static_cast<uint8_t>(l.hot[i]), hotColour);
  }
  con.WriteText(row + 1, col + 1, lowerEdge, shadowAttr);
  con.WriteChar(row, col + width, 220, shadowAttr);
}

void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return;
  int pos = 1;
  while ((pos = FindFolded(pos, text, find)) > 0) {
    text.replace(static_cast<size_t>(pos - 1), find.size(), replacement);
    pos += static_cast<int>(replacement.size());
  }
}

// ---- Speaker ----

void StartSound(Console& con) {
  con.SpeakerGate(true);
}

void EndSound(Console& con) {
  con.SpeakerGate(false);
}

void Tone(Console& con, long f) {
  if (f == 0) return;
  long divisor = 1193180L / f;
  // The timer takes the low byte, then the high byte: only 16 bits count.
  con.SpeakerDivisor(static_cast<uint16_t>(static_cast<unsigned long>(divisor) & 0xFFFFu));
}

void ClosingSound(Console& con) {
  // On a PC the sweep lasts as long as 1901 divisor changes take. Here a
  // change costs no time, so every fourth step waits 1/58 tick (about
  // 0.95 ms): the whole sweep lasts about 0.45 seconds.
  StartSound(con);
  for (long f = 2000; f >= 100; --f) {
    Tone(con, f);
    if (f % 4 == 0) con.DelayFine(1, 58);
  }
  EndSound(con);
}

}  // namespace ql3
