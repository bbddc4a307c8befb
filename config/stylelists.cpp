// The style choices Space steps through: frame styles, scroll-bar arrow
// pairs, track and thumb characters and pointer characters.
#include <algorithm>
#include <vector>

#include "crayola.h"

namespace ql3 {

namespace {

// Frame style numbers 0 to 10, stepped through in order.
const std::vector<int> kFrames{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Up and down arrow, pair after pair.
const std::vector<int> kArrows{24, 25, 30,  31,  43,  45, 85, 68, 244, 245, 174, 175, 36, 157, 155,
                               36, 48, 236, 224, 234, 11, 12, 12, 11,  218, 192, 5,   6,  71,  82};
const std::vector<int> kTracks{176, 177, 178, 219, 250, 249, 254, 240, 3, 4, 5, 6, 11, 12};
const std::vector<int> kThumbs{1, 2, 225, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 29};
const std::vector<int> kPointers{0,   1,   2,  3,   4,   5,   6,   7,   8,   9,
                                 11,  12,  13, 14,  15,  24,  30,  18,  29,  127,
                                 225, 236, 36, 197, 251, 155, 240, 239, 253, 254};

// The list of an item and the style it sets (for the arrows: the up arrow).
const std::vector<int>* ListOf(int item, int& which) {
  // Only items 4, 9, 10, 11 and 15 have lists; `which` is set only when one matches.
  switch (item) {
    case 4:
      which = kFrameStyle;
      return &kFrames;
    case 9:
      which = kUpArrowChar;
      return &kArrows;
    case 10:
      which = kTrackChar;
      return &kTracks;
    case 11:
      which = kThumbChar;
      return &kThumbs;
    case 15:
      which = kPointerChar;
      return &kPointers;
    default:
      return nullptr;
  }
}

// The arrow list holds up/down pairs, so its 30 values give 15 choices.
int Choices(int item, const std::vector<int>& list) {
  return item == 9 ? int(list.size()) / 2 : int(list.size());
}

}  // namespace

bool IsStyleItem(int item) {
  int which = 0;
  return ListOf(item, which) != nullptr;
}

// Returns a 1-based position, or 0 when the item has no list or the current value is not in it.
// For arrows, std::find returns the first slot anywhere in the list that equals the up arrow, and
// that index maps to its pair. For example, 30 sits at index 2, so p = 3 and the result is
// (3-1)/2+1 = 2.
int StylePosition(int item, const std::array<int, kStyleCount + 1>& style) {
  int which = 0;
  const std::vector<int>* list = ListOf(item, which);
  if (list == nullptr) return 0;
  auto it = std::find(list->begin(), list->end(), style[size_t(which)]);
  if (it == list->end()) return 0;
  int p = int(it - list->begin()) + 1;
  return item == 9 ? (p - 1) / 2 + 1 : p;
}

void CycleStyle(int item, int step, std::array<int, kStyleCount + 1>& style) {
  int which = 0;
  const std::vector<int>* list = ListOf(item, which);
  if (list == nullptr) return;
  const int n = Choices(item, *list);
  // A value not in the list counts as position 0, so a step of +1 lands on the first choice and -1
  // wraps to the last. With arrows (n = 15), position 15 plus 1 gives 16, which wraps to 1.
  int pos = StylePosition(item, style) + step;
  if (pos > n) pos = 1;
  if (pos < 1) pos = n;
  if (item == 9) {
    // Pair k sits at indices 2k-2 and 2k-1; for example, position 2 gives up 30 and down 31.
    style[kUpArrowChar] = (*list)[size_t(2 * pos - 2)];
    style[kDownArrowChar] = (*list)[size_t(2 * pos - 1)];
  } else {
    style[size_t(which)] = (*list)[size_t(pos - 1)];
  }
}

}  // namespace ql3
