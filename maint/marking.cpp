// Marking taglines one by one, all at once, inverted, and finding the next mark.
#include <algorithm>

#include "tagwindow.h"

namespace ql3 {

// With keep, the tagline is marked whatever it was; without, its mark flips. markCount moves only
// when the mark really changes, so it keeps matching the marked slots.
void MarkStep(TagWindow& w, ListView& v, int step, bool keep) {
  if (w.count < 1) return;
  int i = std::clamp(v.current, 1, w.count);
  bool was = w.Marked(i);
  bool now = keep ? true : !was;
  if (now != was) {
    w.SetMark(i, now);
    w.markCount += now ? 1 : -1;
  }
  // A step of 0 marks in place; otherwise the highlight moves by step, stopping at the first or
  // last tagline, and the list scrolls to show it.
  if (step == 0) return;
  v.current = std::clamp(i + step, 1, w.count);
  BringIntoView(v, v.current, w.count);
}

// Searches after current to the end, then wraps from 1 to just before current, so current itself
// is never returned: with only tagline 3 marked and current 3, the result is 0.
int NextMark(const TagWindow& w, int current) {
  for (int i = current + 1; i <= w.count; ++i)
    if (w.Marked(i)) return i;
  for (int i = 1; i < current && i <= w.count; ++i)
    if (w.Marked(i)) return i;
  return 0;
}

void MarkAll(TagWindow& w) {
  for (int i = 1; i <= w.count; ++i) w.SetMark(i, true);
  w.markCount = w.count;
}

void UnmarkAll(TagWindow& w) {
  for (int i = 1; i <= w.count; ++i) w.SetMark(i, false);
  w.markCount = 0;
}

void InvertMarks(TagWindow& w) {
  for (int i = 1; i <= w.count; ++i) w.SetMark(i, !w.Marked(i));
  // Every mark flips, so the new count is the old unmarked count: 10 taglines with 3 marked give
  // 7.
  w.markCount = w.count - w.markCount;
}

}  // namespace ql3
