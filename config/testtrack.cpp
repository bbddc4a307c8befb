// The test track: ten lines in a list like the selector's, where the user
// tries the double-click delay now in force.
#include <string>
#include <vector>

#include "list_picker.h"
#include "ql3cfg.h"

namespace ql3 {

namespace {

const std::vector<std::string> kTrack{
    "-- Quorlind 3.0  Grand Prix Rodent Test Track-- ",
    "   When active, this area becomes a QL3-like text   ",
    "   selection window.  Double-Click the mouse on     ",
    "   a line to select it.  If the double-click is     ",
    "   successful,  the mouse will be relocated in      ",
    "   the double-click delay window.  If the double-   ",
    "   click delay is too short and you cannot select   ",
    "   a line, use  <Esc> to exit and go to the double- ",
    "   click delay window, and select a longer delay    ",
    "   value.                                           ",
};

constexpr int kTop = 10, kLeft = 23, kBottom = 21, kRight = 77;
constexpr int kFirstRow = 11, kFirstCol = 24, kRows = 10, kLastCol = 76;
constexpr int kLineWidth = 52;

// The lines as records of 52 characters: the shorter first line must not
// set the width of them all.
std::string TrackRecords() {
  std::string records;
  for (const std::string& line : kTrack) {
    std::string r = line.substr(0, kLineWidth);
    r.resize(kLineWidth, ' ');
    records += r;
  }
  return records;
}

}  // namespace

void TestTrack(CfgProgram& p) {
  Console& con = p.con;
  con.MouseRange(kFirstRow, kFirstCol, kFirstRow + kRows - 1, kLastCol);
  con.FillBox(kTop, kLeft, kBottom, kRight, p.ui.accent);
  PickerState st;
  ListLook look;
  look.normalAttr = p.ui.accent;
  look.highlightAttr = p.ui.barItem;
  look.visibleRows = kRows;
  int current = 1, top = 1, event = int(kTrack.size());
  const std::string records = TrackRecords();
  for (;;) {
    int row = kFirstRow, col = kFirstCol;
    PickFromList(con, st, kLineWidth, records, current, top, event, look, row, col);
    if (event == kMouseDoubleClick || event == kMouseSecondary || event == key::kEsc) break;
    event = 0;
  }
  if (event == kMouseDoubleClick) {
    int row = kFirstRow + current - top;
    for (int n = 0; n < 5; ++n) {
      con.PaintBox(row, kFirstCol, row, kLastCol, p.ui.barItem);
      con.PauseMs(70);
      con.PaintBox(row, kFirstCol, row, kLastCol, p.ui.accent);
      con.PauseMs(70);
    }
  }
  // The track's box comes back as the picture shows it.
  con.ShowImageRect(p.slots[kSlotMouse].data(), kTop, kLeft, kBottom, kRight);
  if (p.bw) con.SwapAttr(kTop, kLeft, kBottom, kRight, 8, 7);
  con.MouseRange(1, 1, 25, 80);
}

}  // namespace ql3
