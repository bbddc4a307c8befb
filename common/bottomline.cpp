// AskYesNo and Notice on the bottom line.
#include "bottomline.h"

#include <vector>

#include "readkey.h"

namespace ql3 {

namespace {

constexpr int kRow = 25;

// Clears the row in the colour and writes the message centred; returns its
// first column.
int ShowCentred(Console& con, const std::string& message, int colour) {
  int cols = con.Cols();
  con.WriteText(kRow, 1, std::string(size_t(cols), ' '), colour);
  int col = cols / 2 - int(message.size()) / 2;
  if (col < 1) col = 1;
  con.WriteText(kRow, col, message, colour);
  return col;
}

}  // namespace

char AskYesNo(Console& con, const std::string& message, int colour) {
  std::vector<uint8_t> saved;
  con.SaveBox(kRow, 1, kRow, con.Cols(), saved);
  int col = ShowCentred(con, message, colour);
  KeyReader rd;
  rd.clickOnChar = true;
  int answer = 0;
  while (answer != 'Y' && answer != 'N') answer = ReadKey(con, rd);
  con.WriteChar(kRow, col + int(message.size()) + 1, answer, colour);
  con.PauseMsUnlessInput(500);
  con.RestoreBox(kRow, 1, kRow, con.Cols(), saved);
  return char(answer);
}

void Notice(Console& con, const std::string& message, int colour) {
  std::vector<uint8_t> saved;
  con.SaveBox(kRow, 1, kRow, con.Cols(), saved);
  ShowCentred(con, message, colour);
  KeyReader rd;
  ReadKey(con, rd);
  con.RestoreBox(kRow, 1, kRow, con.Cols(), saved);
}

}  // namespace ql3
