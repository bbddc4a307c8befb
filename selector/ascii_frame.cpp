// DrawAsciiFrame: the ASCII framer's window, cursor and framed line.
#include "ascii_frame.h"

#include <vector>

#include "looktables.h"
#include "dialogs.h"

namespace ql3 {

namespace {

constexpr int kGrid = 16;

// A row past either end carries into the column, and a column past either end carries into the
// row, then the row is wrapped once more. For example, Down at (16,16) gives row 17, so row 1 and
// column 17, so column 1 and row 2.
void Wrap(int& column, int& row) {
  if (row > kGrid) {
    row = 1;
    ++column;
  } else if (row < 1) {
    row = kGrid;
    --column;
  }
  if (column > kGrid) {
    column = 1;
    ++row;
  } else if (column < 1) {
    column = kGrid;
    --row;
  }
  if (row > kGrid) row = 1;
  else if (row < 1) row = kGrid;
}

// Column-major order: column 3, row 8 gives 16 * 2 + 7 = 39. Cells run from 0 at (1,1) to 255 at
// (16,16).
int CellCode(int column, int row) { return kGrid * (column - 1) + (row - 1); }

void DrawWindow(Console& con, int top, int left, int windowColour, int titleColour,
                bool mirror) {
  // The shadow is drawn first, one row down and two columns right, in attribute 8, and the window
  // then covers all of it but its offset edges.
  con.PaintBox(top + 1, left + 2, top + 17, left + 36, 8);
  con.FillBox(top, left, top + 16, left + 34, windowColour);
  std::string title = std::string(10, char(243)) + " ASCIIFramer " +
                      std::string(12, char(mirror ? 242 : 243));
  con.WriteText(top, left, title, titleColour);
  for (int m = 1; m <= kGrid; ++m) {
    std::string column;
    // Each grid column is written downward at screen column left + 2m, so grid columns are two
    // screen columns apart with a blank between them.
    for (int o = 1; o <= kGrid; ++o) column += char(CellCode(m, o));
    con.WriteDown(top + 1, left + 2 * m, column, windowColour);
  }
}

void DrawCell(Console& con, int top, int left, int column, int row, int colour) {
  con.WriteChar(top + row, left + 2 * column, CellCode(column, row), colour);
}

// A control character makes a strange frame (and ends the line for some
// readers): the user confirms it.
bool ControlCharAccepted(Console& con, int ch, int colour) {
  if (ch >= 32) return true;
  const std::string question = "Frame with a control character Y/[N]?";
  // The answer is taken at the column of 'Y' in the question, counted from 1.
  return AskChoice(con, question, int(question.find('Y')) + 1, "YN", 'N', con.Cols(), colour) ==
         'Y';
}

// Waits for the choice: the chosen character, or -1 when cancelled. A
// click outside the window cancels, as the secondary button does.
int Choose(Console& con, int top, int left, int windowColour, int cursorColour, int askColour) {
  int column = 1, row = 1, prevColumn = 1, prevRow = 1;
  for (;;) {
    // The previous cell is repainted in the window colour before the cursor is drawn, so only one
    // cell is ever highlighted.
    DrawCell(con, top, left, prevColumn, prevRow, windowColour);
    DrawCell(con, top, left, column, row, cursorColour);
    prevColumn = column;
    prevRow = row;
    int r = 0, c = 0;
    int k = con.WaitKeyOrClick(r, c);
    if (k == key::kEnter) {
      int ch = CellCode(column, row);
      if (ControlCharAccepted(con, ch, askColour)) return ch;
      continue;
    }
    if (k == key::kEsc || k == kMouseSecondary) return -1;
    if (k == kMousePrimary) {
      int hr = 0, hc = 0;
      con.ReportedCell(hr, hc);
      // The test area is the grid plus the frame around it. A click outside it cancels.
      if (hr < top || hr > top + kGrid || hc < left || hc > left + 2 * kGrid + 2) return -1;
      // The cell reported now must be the one clicked and must lie at an even offset from `left`,
      // which is a character cell and not a gap. Otherwise the click is ignored.
      if (hr != r || hc != c || (c - left) % 2 != 0) continue;  // the frame, or between columns
      // The character is read back from the screen cell, which holds CellCode for that cell.
      int ch = con.ReadChar(r, c);
      con.WaitRelease();
      if (ControlCharAccepted(con, ch, askColour)) return ch;
    }
    // Every other key goes to the cursor move, and keys that are not movement keys change nothing.
    AsciiCursorMove(k, column, row);
  }
}

}  // namespace

std::string AsciiFrameLine(char c, const std::string& tagline, bool mirror) {
  char d = mirror ? BracketPartner(c) : c;
  std::string line;
  // Tries m from 25 down until the line fits 50 characters. "Hi" fits at m = 23, giving 23 + 1 + 2
  // + 1 + 23 = 50. At m = 1 the loop ends anyway, so a long tagline can exceed 50.
  for (int m = 25; m >= 1; --m) {
    line = std::string(size_t(m), c) + " " + tagline + " " + std::string(size_t(m), d);
    if (line.size() <= 50) break;
  }
  return line;
}

bool AsciiCursorMove(int key, int& column, int& row) {
  switch (key) {
    case key::kHome: column = 1; break;
    case key::kEnd: column = kGrid; break;
    case key::kPgUp: row = 1; break;
    case key::kPgDn: row = kGrid; break;
    case key::kCtrlHome: row = column = 1; break;
    case key::kCtrlEnd: row = column = kGrid; break;
    case key::kUp: --row; break;
    case key::kDown: ++row; break;
    case key::kLeft: --column; break;
    case key::kRight: ++column; break;
    default: return false;
  }
  Wrap(column, row);
  return true;
}

void DrawAsciiFrame(Console& con, int top, int left, int windowColour, int cursorColour,
              int titleColour, bool& cancelled, std::string& tagline, bool mirror) {
  con.HidePointer();
  std::vector<uint8_t> saved;
  // The saved area includes the shadow's last row and columns, so the restore removes both the
  // window and its shadow.
  con.SaveBox(top, left, top + 17, left + 36, saved);
  DrawWindow(con, top, left, windowColour, titleColour, mirror);
  // The pointer is kept within the grid cells while the framer runs.
  con.MouseRange(top + 1, left + 2, top + kGrid, left + 2 * kGrid);
  con.MovePointer(top + 8, left + 17);
  con.ShowPointer();
  int ch = Choose(con, top, left, windowColour, cursorColour, titleColour);
  cancelled = ch < 0;
  if (!cancelled) tagline = AsciiFrameLine(char(ch), tagline, mirror);
  con.HidePointer();
  con.RestoreBox(top, left, top + 17, left + 36, saved);
  con.ShowPointer();
}

}  // namespace ql3
