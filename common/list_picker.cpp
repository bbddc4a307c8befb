// PickFromList: the scrolling list picker.
#include "list_picker.h"

#include <algorithm>

namespace ql3 {
namespace {

// The items as records of `recWidth` characters; an item takes `cellWidth`
// cells for the mouse.
struct Records {
  std::string_view block;
  int recWidth = 0;
  int cellWidth = 0;
  int Available() const {
    return recWidth > 0 ? static_cast<int>(std::min<size_t>(
                              block.size() / static_cast<size_t>(recWidth), 1u << 24))
                        : 0;
  }
  std::string_view Item(int i) const {
    return block.substr(static_cast<size_t>(i - 1) * static_cast<size_t>(recWidth),
                        static_cast<size_t>(recWidth));
  }
};

// More rows than any screen has; keeps the window arithmetic in range.
constexpr int kMaxRows = 1 << 16;

class Picker {
 public:
  Picker(Console& con, PickerState& st, const Records& recs, int& current, int& top,
         int winRow, int winCol, const ListLook& look)
      : con_(con),
        st_(st),
        recs_(recs),
        current_(current),
        top_(top),
        rows_(std::clamp(look.visibleRows, 1, kMaxRows)),
        winRow_(winRow),
        winCol_(winCol),
        look_(look),
        wrap_(look.wrap) {}

  void Reset();
  void Draw();
  // Looks for one event; movement keys are handled here and polled again.
  int Poll(int& mouseRow, int& mouseCol);

 private:
  int Count() const { return st_.count; }
  int Bottom() const { return std::min(top_ + rows_ - 1, Count()); }
  bool Move(int code);
  void GoFirst() { current_ = top_ = 1; }
  void GoLast() {
    current_ = Count();
    top_ = std::max(1, Count() - rows_ + 1);
  }
  void Down();
  void Up();
  void PageUp();
  void PageDown();
  void Wheel(int lines);
  int Click(int row, int col, int& mouseRow, int& mouseCol);
  void NoteRelease();

  Console& con_;
  PickerState& st_;
  const Records& recs_;
  int& current_;
  int& top_;
  int rows_;
  int winRow_, winCol_;
  ListLook look_;
  bool wrap_;
};

void Picker::Reset() {
  uint16_t now = con_.Ticks();
  st_.clickState = 0;
  // The first press after a redraw is a single click: a press that came
  // soon after some other command must not hand a tagline over.
  st_.lastPress = static_cast<uint16_t>(now - con_.DoubleClickTicks());
  st_.upSincePress = false;
}

void Picker::Draw() {
  int n = Count();
  if (n < 1) return;
  top_ = std::clamp(top_, 1, n);
  int bottom = Bottom();
  current_ = std::clamp(current_, top_, bottom);
  con_.HidePointer();
  for (int i = top_; i <= bottom; ++i) {
    bool cur = i == current_;
    std::string text(recs_.Item(i));
    int row = winRow_ + (i - top_);
    int attr = cur ? look_.highlightAttr : look_.normalAttr;
    if (look_.hotMarker != 0) {
      con_.WriteHot(row, winCol_, text, look_.hotMarker, attr,
                    cur ? look_.hotCurrentAttr : look_.hotAttr);
    } else {
      con_.WriteText(row, winCol_, text, attr);
    }
  }
  con_.ShowPointer();
}

void Picker::Down() {
  if (current_ < Count()) {
    ++current_;
    if (current_ > Bottom()) ++top_;
  } else if (wrap_) {
    GoFirst();
  }
}

void Picker::Up() {
  if (current_ > 1) {
    --current_;
    if (current_ < top_) --top_;
  } else if (wrap_) {
    GoLast();
  }
}

void Picker::PageUp() {
  if (top_ - 1 >= rows_) {
    current_ -= rows_;
    top_ -= rows_;
  } else if (current_ != 1) {
    GoFirst();
  } else if (wrap_) {
    GoLast();
  }
}

void Picker::PageDown() {
  if (Count() - Bottom() >= rows_) {
    current_ += rows_;
    top_ += rows_;
  } else if (current_ != Count()) {
    GoLast();
  } else if (wrap_) {
    GoFirst();
  }
}

// The wheel scrolls the window by `lines` where it can; the highlight
// moves as far, so it keeps its row, and at an end of the list goes on
// towards it.
void Picker::Wheel(int lines) {
  int maxTop = std::max(1, Count() - rows_ + 1);
  top_ = std::clamp(top_ + lines, 1, maxTop);
  current_ = std::clamp(std::clamp(current_ + lines, 1, Count()), top_, Bottom());
}

// True when the picker handles the key itself.
bool Picker::Move(int code) {
  switch (code) {
    case key::kDown:
      Down();
      break;
    case key::kUp:
      Up();
      break;
    case key::kHome:
    case key::kCtrlPgUp:
      current_ = top_;
      break;
    case key::kEnd:
    case key::kCtrlPgDn:
      current_ = Bottom();
      break;
    case key::kCtrlHome:
      GoFirst();
      break;
    case key::kCtrlEnd:
      GoLast();
      break;
    case key::kPgUp:
      PageUp();
      break;
    case key::kPgDn:
      PageDown();
      break;
    case key::kWheelUp:
      Wheel(-3);
      break;
    case key::kWheelDown:
      Wheel(3);
      break;
    default:
      return false;
  }
  return true;
}

// A primary press: on an item it makes the item current; it registers once
// per press, and a registered press soon after the previous one is a double
// click. Elsewhere it is handed back as 1000.
int Picker::Click(int row, int col, int& mouseRow, int& mouseCol) {
  int n = Count();
  bool onItem = n > 0 && row >= winRow_ && row <= winRow_ + (Bottom() - top_) && col >= winCol_ &&
                col < winCol_ + recs_.cellWidth;
  if (!onItem) {
    mouseRow = row;
    mouseCol = col;
    con_.IgnoreHeld();
    return kMousePrimary;
  }
  bool dbl = false;
  if (st_.upSincePress) {
    uint16_t now = con_.Ticks();
    dbl =
        static_cast<uint16_t>(now - st_.lastPress) < static_cast<unsigned>(con_.DoubleClickTicks());
    st_.lastPress = now;
    st_.upSincePress = false;
    st_.clickState = dbl ? 2 : 1;
  }
  NoteRelease();
  int item = top_ + (row - winRow_);
  if (item != current_) {
    current_ = item;
    Draw();
  }
  return dbl ? kMouseDoubleClick : 0;
}

// A click often comes whole (press and release) between two polls, and the
// mouse state reports its press once. Looking again at once tells whether the
// button is already up, so that a second click soon after registers even
// when no poll in between saw the button up.
void Picker::NoteRelease() {
  int buttons = 0, row = 0, col = 0;
  con_.MouseState(buttons, row, col);
  if ((buttons & kButtonLeft) == 0) st_.upSincePress = true;
}

int Picker::Poll(int& mouseRow, int& mouseCol) {
  for (;;) {
    int takeBefore = con_.TakeAlso(Console::kTakeWheel);  // the wheel scrolls this list
    int k = con_.KeyPoll();
    con_.TakeAlso(takeBefore);
    if (k > 0) return k;
    if (k < 0) {
      if (!Move(k)) return k;
      Draw();
      continue;
    }
    if (!con_.MousePresent()) return 0;
    int buttons = 0, row = 0, col = 0;
    con_.MouseState(buttons, row, col);
    int both = kButtonLeft | kButtonRight;
    if ((buttons & both) == both) {
      con_.IgnoreHeld();
      return kMouseBoth;
    }
    if (buttons & kButtonLeft) return Click(row, col, mouseRow, mouseCol);
    if (buttons & (kButtonRight | kButtonMiddle)) {
      con_.IgnoreHeld();
      mouseRow = row;
      mouseCol = col;
      return buttons & kButtonRight ? kMouseSecondary : kMouseMiddle;
    }
    // Nothing read the clock here: an idle list costs nothing (see Console::Pump).
    st_.upSincePress = true;
    return 0;
  }
}

void Run(Console& con, PickerState& st, const Records& recs, int& current, int& top,
         int& countEvent, const ListLook& look, int& windowRow, int& windowCol) {
  Picker p(con, st, recs, current, top, windowRow, windowCol, look);
  int in = countEvent;
  if (in > 0 && in != kPickDisplayOnly) st.count = in;
  st.count = std::min(st.count, recs.Available());
  if (in > 0) {
    p.Reset();
    p.Draw();
    if (in == kPickDisplayOnly) {
      countEvent = 0;
      return;
    }
  }
  int mouseRow = windowRow, mouseCol = windowCol;
  countEvent = p.Poll(mouseRow, mouseCol);
  if (countEvent == kMousePrimary || countEvent == kMouseSecondary || countEvent == kMouseMiddle) {
    windowRow = mouseRow;
    windowCol = mouseCol;
  }
  con.ShowPointer();
}

}  // namespace

void PickFromList(Console& con, PickerState& st, int itemWidth, std::string_view items, int& current,
              int& top, int& countEvent, const ListLook& look, int& windowRow, int& windowCol) {
  Records recs{items, itemWidth, itemWidth};
  Run(con, st, recs, current, top, countEvent, look, windowRow, windowCol);
}

void PickFromList(Console& con, PickerState& st, const std::vector<std::string>& items, int& current,
              int& top, int& countEvent, const ListLook& look, int& windowRow, int& windowCol) {
  int hotMarker = look.hotMarker;
  size_t width = items.empty() ? 0 : items.front().size();
  bool marked = hotMarker != 0 && !items.empty() &&
                items.front().find(static_cast<char>(hotMarker)) != std::string::npos;
  std::string block;
  block.reserve(width * items.size());
  for (const std::string& s : items)
    block += s.substr(0, width) + std::string(width - std::min(width, s.size()), ' ');
  Records recs{block, static_cast<int>(width), static_cast<int>(width) - (marked ? 1 : 0)};
  Run(con, st, recs, current, top, countEvent, look, windowRow, windowCol);
}

}  // namespace ql3
