// Mouse services of the console. Every service returns at once when there
// is no mouse. A press that is released before anyone asks is not lost: it
// is reported once by the next mouse state query, as a driver's press
// counter would let a program see it.
#include <algorithm>

#include "console.h"
#include "console_impl.h"

namespace ql3 {

namespace {
// Swaps bit 0 and bit 1 for a left-handed mouse and keeps the other bits, so left alone (1)
// reports as 2 and left with middle (5) reports as 6.
int SwapPrimary(int buttons, bool leftHanded) {
  if (!leftHanded) return buttons;
  return (buttons & ~3) | ((buttons & 1) << 1) | ((buttons & 2) >> 1);
}
}  // namespace

// The backend is asked only on the first call; after that the cached answer stands until
// ResetMouse asks again.
bool Console::MousePresent() {
  if (impl_->mousePresent < 0) impl_->mousePresent = backend_->MousePresent() ? 1 : 0;
  return impl_->mousePresent == 1;
}

// Asks the backend again, and with no mouse changes nothing else. Otherwise the pointer goes back
// to hidden, the default masks and the full-screen range, and it is centred: on 25 x 80 that is
// row 13, column 41. Held buttons, left-handedness and the double-click time are kept.
bool Console::ResetMouse() {
  Impl& m = *impl_;
  m.mousePresent = backend_->MousePresent() ? 1 : 0;
  if (m.mousePresent == 0) return false;
  m.pointerLevel = -1;
  m.pointerAnd = 0x77FF;
  m.pointerXor = 0x7700;
  m.rangeTop = m.rangeLeft = 1;
  m.rangeBottom = screen_.Rows();
  m.rangeRight = screen_.Cols();
  m.mouseRow = screen_.Rows() / 2 + 1;
  m.mouseCol = screen_.Cols() / 2 + 1;
  m.speedH = m.speedV = m.speedDouble = 50;
  m.latched = 0;
  m.ignored = 0;
  return true;
}

// The level never rises above 0, so extra shows are not banked against later hides.
void Console::ShowPointer() {
  if (MousePresent() && impl_->pointerLevel < 0) ++impl_->pointerLevel;
}

// There is no lower bound: after two hides the pointer needs two shows before it appears.
void Console::HidePointer() {
  if (MousePresent()) --impl_->pointerLevel;
}

bool Console::PointerShown() const {
  return impl_->mousePresent == 1 && impl_->pointerLevel == 0;
}

void Console::SetTextPointer(uint16_t andMask, uint16_t xorMask) {
  if (!MousePresent()) return;
  impl_->pointerAnd = andMask;
  impl_->pointerXor = xorMask;
}

// The row is unfolded first, so the position is in screen rows. Only bits that are newly down are
// latched: with 0 before and 1 now, latch bit 0 is set. Ignored bits drop out once they are
// released. The true result on a button change is what ends KeyPoll without a key.
bool Console::ApplyMouse(const InputEvent& ev) {
  Impl& m = *impl_;
  int before = m.rawButtons;
  m.hostRow = UnfoldRow(ev.row);
  m.hostCol = ev.col;
  m.mouseRow = std::clamp(m.hostRow, m.rangeTop, m.rangeBottom);
  m.mouseCol = std::clamp(ev.col, m.rangeLeft, m.rangeRight);
  m.rawButtons = ev.buttons & 7;
  m.latched |= m.rawButtons & ~before;
  m.ignored &= m.rawButtons;
  TakeMods(ev.mods);
  return m.rawButtons != before;
}

void Console::ApplyQueuedMouse() {
  Impl& m = *impl_;
  // Only mouse events are taken out; keys and other events keep their order.
  for (auto it = m.events.begin(); it != m.events.end();) {
    if (it->kind != InputEvent::kMouse) {
      ++it;
      continue;
    }
    ApplyMouse(*it);
    it = m.events.erase(it);
    m.quietLooks = 0;
  }
}

void Console::MouseState(int& buttons, int& row, int& col) {
  Impl& m = *impl_;
  // The outputs are set first, so a caller without a mouse still gets the last position and no
  // buttons.
  buttons = 0;
  row = m.mouseRow;
  col = m.mouseCol;
  if (!MousePresent()) return;
  bool queued = std::any_of(m.events.begin(), m.events.end(),
                            [](const InputEvent& e) { return e.kind == InputEvent::kMouse; });
  // Waits only when no mouse event is already queued, so queued input is acted on at once.
  Pump(!queued);
  ApplyQueuedMouse();
  // A press and release between two queries leaves rawButtons 0 and latched 1. This query reports
  // 1, and because the latch is cleared, the next query reports 0.
  buttons = SwapPrimary((m.rawButtons & ~m.ignored) | m.latched, m.leftHanded);
  m.latched = 0;
  row = m.mouseRow;
  col = m.mouseCol;
}

void Console::HeldState(int& buttons, int& row, int& col) {
  Impl& m = *impl_;
  MouseState(buttons, row, col);
  // Adds the held buttons back in, even those IgnoreHeld hid.
  if (MousePresent()) buttons |= SwapPrimary(m.rawButtons, m.leftHanded);
}

void Console::IgnoreHeld() {
  Impl& m = *impl_;
  if (!MousePresent()) return;
  // Held buttons stay unreported until they are released and pressed again.
  m.ignored = m.rawButtons;
  m.latched = 0;
}

int Console::MouseButtons() {
  int buttons, row, col;
  MouseState(buttons, row, col);
  return buttons;
}

// Mouse events are applied only up to the release, so a click that
// follows it in the same burst of input is kept for the next query. When
// the buttons are already up it returns without asking the backend.
void Console::WaitRelease() {
  Impl& m = *impl_;
  if (!MousePresent()) return;
  for (;;) {
    // The loop stops applying events once the buttons are up, so later events stay queued.
    for (auto it = m.events.begin(); m.rawButtons != 0 && it != m.events.end();) {
      if (it->kind != InputEvent::kMouse) {
        ++it;
        continue;
      }
      ApplyMouse(*it);
      it = m.events.erase(it);
    }
    if (m.rawButtons == 0) break;
    Pump(true);
  }
  // Clears the latch, so the press that was just released is not reported later as a click.
  m.latched = 0;
}

void Console::ReportedCell(int& row, int& col) const {
  // The cell before the range clamp, in screen rows after unfolding.
  row = impl_->hostRow;
  col = impl_->hostCol;
}

void Console::MovePointer(int row, int col) {
  Impl& m = *impl_;
  if (!MousePresent()) return;
  m.mouseRow = std::clamp(row, m.rangeTop, m.rangeBottom);
  m.mouseCol = std::clamp(col, m.rangeLeft, m.rangeRight);
}

void Console::MouseRange(int top, int left, int bottom, int right) {
  Impl& m = *impl_;
  if (!MousePresent()) return;
  // Reversed bounds are swapped and then clamped to the screen; the pointer is then moved into the
  // new range.
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  m.rangeTop = std::clamp(top, 1, screen_.Rows());
  m.rangeBottom = std::clamp(bottom, 1, screen_.Rows());
  m.rangeLeft = std::clamp(left, 1, screen_.Cols());
  m.rangeRight = std::clamp(right, 1, screen_.Cols());
  m.mouseRow = std::clamp(m.mouseRow, m.rangeTop, m.rangeBottom);
  m.mouseCol = std::clamp(m.mouseCol, m.rangeLeft, m.rangeRight);
}

void Console::MouseSpeed(int horizontal, int vertical, int doubleThreshold) {
  Impl& m = *impl_;
  if (!MousePresent()) return;
  m.speedH = std::clamp(horizontal, 1, 99);
  m.speedV = std::clamp(vertical, 1, 99);
  m.speedDouble = std::clamp(doubleThreshold, 1, 99);
}

// The driver state, as little-endian 16-bit words.
void Console::SaveMouse(std::vector<uint8_t>& buf) const {
  const Impl& m = *impl_;
  const int words[] = {m.pointerLevel, m.pointerAnd, m.pointerXor, m.mouseRow,
                       m.mouseCol,     m.rangeTop,   m.rangeLeft,  m.rangeBottom,
                       m.rangeRight,   m.speedH,     m.speedV,     m.speedDouble};
  buf.clear();
  for (int w : words) {
    buf.push_back(uint8_t(w & 0xFF));
    buf.push_back(uint8_t((w >> 8) & 0xFF));
  }
}

void Console::RestoreMouse(const std::vector<uint8_t>& buf) {
  Impl& m = *impl_;
  constexpr size_t kWords = 12;
  // A buffer of the wrong size is ignored whole.
  if (!MousePresent() || buf.size() != kWords * 2) return;
  int w[kWords];
  // Words are read as signed 16-bit, so a saved level of -1 (0xFFFF) comes back as -1; the level
  // is capped at 0.
  for (size_t i = 0; i < kWords; ++i) w[i] = int16_t(uint16_t(buf[2 * i] | (buf[2 * i + 1] << 8)));
  m.pointerLevel = std::min(w[0], 0);
  m.pointerAnd = uint16_t(w[1]);
  m.pointerXor = uint16_t(w[2]);
  // The range is restored before the position, so the pointer is clamped to the restored range.
  MouseRange(w[5], w[6], w[7], w[8]);
  MovePointer(w[3], w[4]);
  MouseSpeed(w[9], w[10], w[11]);
}

// Returns the 1-based index of the first zone that holds the cell, so the earliest of overlapping
// zones wins; 0 when none does.
int Console::ZoneHit(int row, int col, const std::vector<Zone>& zones) {
  for (size_t i = 0; i < zones.size(); ++i) {
    const Zone& z = zones[i];
    if (row >= z.top && row <= z.bottom && col >= z.left && col <= z.right) return int(i) + 1;
  }
  return 0;
}

void Console::SetLeftHanded(bool on) { impl_->leftHanded = on; }
bool Console::LeftHanded() const { return impl_->leftHanded; }
void Console::SetDoubleClickTicks(int ticks) { impl_->doubleClickTicks = ticks; }
int Console::DoubleClickTicks() const { return impl_->doubleClickTicks; }

}  // namespace ql3
