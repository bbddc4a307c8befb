// The "Faux QL" preview: a miniature of the selector's screen drawn in the
// set being edited, and the items its parts belong to.
#include <string>
#include <vector>

#include "crayola.h"

namespace ql3 {

namespace {

// Menu bar: hot letters at columns 47, 52, 60, 63 and 68.
const char kMenu[] = " File Editor  Go Mark Quit  ";
const int kHotCols[] = {47, 52, 60, 63, 68};
// Our own sample taglines, 22 characters each.
const char* const kSamples[] = {"Boldly going nowhere. ", "Tagline? I hardly know",
                                "Out of memory: 0 bytes", "Carpe diem, then nap. "};
const char kHighlighted[] = "Chocolate: a vegetable";
const char kStatus[] = " QL.TAG     Tag 1 of 8      ";

// Rows of the list: 9 highlighted, 12 edited, the samples on the others.
const int kSampleRows[] = {10, 11, 13, 18};

}  // namespace

void DrawFauxQL(Console& con, const ConfigRecord& cfg, int set,
                const std::array<int, kStyleCount + 1>& style) {
  const auto& c = cfg.Colors[size_t(set)];
  auto col = [&](int item) { return c[size_t(item)] & 0xFF; };
  const int frame = style[kFrameStyle];
  // Window frame and the inside the list does not cover. 255 is a colour
  // here like any other, not the fill's "keep the attributes".
  con.FillBox(7, 46, 20, 73, col(1));
  con.PaintBox(7, 46, 20, 73, col(1));
  // Menu bar.
  con.WriteText(6, 46, kMenu, col(2));
  for (int hc : kHotCols) con.WriteChar(6, hc, uint8_t(kMenu[hc - 46]), col(3));
  // List frame and label.
  if (frame == 0) {
    con.DrawFrame(8, 48, 19, 71, 0, col(6));
    con.WriteText(8, 48, std::string(24, ' '), col(5));
    con.WriteText(8, 49, "Window Label", col(5));
  } else {
    con.DrawFrame(8, 48, 19, 71, frame, col(4));
    con.WriteText(8, 50, " Window Label ", col(5));
  }
  // List rows.
  for (int r = 10; r <= 18; ++r) con.WriteText(r, 49, std::string(22, ' '), col(6));
  con.WriteText(9, 49, kHighlighted, col(7));
  for (int i = 0; i < 4; ++i)
    con.WriteText(kSampleRows[i], 49, kSamples[i], col(6));
  con.WriteText(12, 49, "Please edit this tag! ", col(8));
  // Scroll bar.
  con.WriteChar(9, 71, style[kUpArrowChar] & 0xFF, col(9));
  con.WriteChar(18, 71, style[kDownArrowChar] & 0xFF, col(9));
  for (int r = 10; r <= 17; ++r) con.WriteChar(r, 71, style[kTrackChar] & 0xFF, col(10));
  con.WriteChar(15, 71, style[kThumbChar] & 0xFF, col(11));
  // Message and prompt boxes with their shadows.
  const int shadow = 16 * (col(12) >> 4);
  con.WriteText(14, 51, " Broken Computer! ", col(12));
  con.WriteText(15, 52, std::string(17, char(223)), shadow);
  con.WriteChar(14, 68, 220, shadow);
  con.WriteText(16, 50, " Miller Time (Y/N)? ", col(13));
  con.WriteText(17, 51, std::string(19, char(223)), shadow);
  con.WriteChar(16, 69, 220, shadow);
  // Status line.
  con.WriteText(21, 46, kStatus, col(14));
  // The list's shadow.
  const bool framed = frame > 0;
  for (int r = 9; r < 9 + (framed ? 11 : 10); ++r) con.WriteChar(r, 72, 219, col(1));
  con.WriteText(framed ? 20 : 19, 50, std::string(23, char(223)), col(1));
}

int FauxQLItemAt(int row, int col, int frameStyle) {
  struct Hot {
    Zone z;
    int item;
  };
  static const std::vector<Hot> kHot{
      {{6, 47, 6, 47}, 3},    {{6, 52, 6, 52}, 3},    {{6, 60, 6, 60}, 3},
      {{6, 63, 6, 63}, 3},    {{6, 68, 6, 68}, 3},    {{6, 46, 6, 73}, 2},
      {{7, 46, 20, 47}, 1},   {{7, 48, 7, 71}, 1},    {{7, 72, 20, 73}, 1},
      {{20, 48, 20, 71}, 1},  {{8, 64, 8, 71}, 4},    {{8, 48, 18, 48}, 4},
      {{19, 48, 19, 71}, 4},  {{8, 50, 8, 63}, 5},    {{10, 49, 10, 70}, 6},
      {{11, 49, 11, 70}, 6},  {{13, 49, 13, 70}, 6},  {{18, 49, 18, 70}, 6},
      {{9, 49, 9, 70}, 7},    {{12, 49, 12, 70}, 8},  {{9, 71, 9, 71}, 9},
      {{18, 71, 18, 71}, 9},  {{10, 71, 14, 71}, 10}, {{16, 71, 17, 71}, 10},
      {{15, 71, 15, 71}, 11}, {{14, 51, 14, 67}, 12}, {{16, 50, 16, 68}, 13},
      {{21, 46, 21, 73}, 14}};
  if (frameStyle == 0 && row == 8 && col >= 49 && col <= 63) return 5;
  for (const Hot& h : kHot)
    if (row >= h.z.top && row <= h.z.bottom && col >= h.z.left && col <= h.z.right) return h.item;
  return 0;
}

void SetPreviewPointer(Console& con, int ch, int colour) {
  if ((ch & 0xFF) == 0)
    con.SetTextPointer(0x77FF, 0x7700);
  else
    con.SetTextPointer(0x0000, uint16_t(((colour & 0xFF) << 8) | (ch & 0xFF)));
}

}  // namespace ql3
