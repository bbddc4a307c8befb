// The scroll bar beside a list window: up arrow, track, thumb and down
// arrow in one column, the thumb's place for the current item, the jump to
// a track row, and the clicks on it (arrows repeat while held, the thumb is
// dragged along the track). A program keeps a ScrollBar per list and hands
// it the list's position.
#pragma once

#include <functional>

#include "console.h"

namespace ql3 {

// The characters and colours of a bar.
struct ScrollBarLook {
  int upChar = 30, downChar = 31, trackChar = 177, thumbChar = 178;
  int arrowAttr = 7, trackAttr = 7, thumbAttr = 7;
};

// Where a list stands: its item count, the current item and the item on its
// first visible row (1-based).
struct ScrollPosition {
  int count = 0, current = 1, top = 1;
  // Moves the top so that the current item is among `rows` visible rows.
  void KeepVisible(int rows);
};

// What a click on the bar needs from the list's owner.
struct ScrollBarHooks {
  // Shows the list at its new position (called after every step or jump).
  std::function<void()> showList;
  // Optional: sounds the track row under the pointer. While set, the speaker
  // is opened for a held button and closed when it is let go.
  std::function<void(int row)> tone;
  // Pauses between the steps of a held arrow and the polls of a moved thumb,
  // in delay-loop units (Console::Delay), or milliseconds when asked.
  int arrowPause = 50, dragPause = 75;
  bool pauseInMs = false;
};

struct ScrollBar {
  int column = 78;
  int firstRow = 4;   // the up arrow's row, beside the list's first row
  int rows = 0;       // the list's visible rows: the down arrow is on the last
  ScrollBarLook look;
  int shownAbove = 3;  // the bar is shown for lists of more items than this

  int TrackTop() const { return firstRow + 1; }
  int TrackBottom() const { return firstRow + rows - 2; }
  int DownRow() const { return firstRow + rows - 1; }
  bool ShownFor(int count) const { return count > shownAbove; }

  // Arrows and track, then the thumb for `pos` (lastPercent is updated).
  void Draw(Console& con, const ScrollPosition& pos, int& lastPercent) const;
  // Redraws the track with the thumb on `row`.
  void PutThumb(Console& con, int row) const;
  // The track row of the thumb for a percentage of the list.
  int ThumbRow(int percent) const;
  // Puts the thumb where the current item says when the percentage changed
  // since the last drawing (or always when forced). Nothing on a list too
  // short for the bar.
  void UpdateThumb(Console& con, const ScrollPosition& pos, int& lastPercent, bool force) const;
  // The position a jump to track row `row` gives.
  ScrollPosition TrackJump(int row, int count) const;
  // A primary click at (row, col): true when the bar took it and moved the
  // list (an arrow, the track or the thumb). Returns when the button is up.
  bool Click(Console& con, int row, int col, ScrollPosition& pos, int& lastPercent,
             const ScrollBarHooks& hooks) const;

 private:
  void Jump(Console& con, int row, ScrollPosition& pos) const;
  void Drag(Console& con, int row, ScrollPosition& pos, int& lastPercent,
            const ScrollBarHooks& hooks) const;
  void Step(Console& con, int row, int step, ScrollPosition& pos, int& lastPercent,
            const ScrollBarHooks& hooks) const;
};

}  // namespace ql3
