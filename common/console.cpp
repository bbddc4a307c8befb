// The console: construction, screen mode, palette and presenting frames.
#include "console.h"

#include "console_impl.h"
#include "strutil.h"

namespace ql3 {

namespace key {
// Folds the letter to upper case, returns 0 for anything outside A to Z, and otherwise returns the
// negated table entry; for example, 'a' becomes 'A', index 0, which gives -30.
int AltLetter(char letter) {
  // Scan codes of the letter keys, A to Z.
  static constexpr int kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  letter = FoldUpper(letter);
  if (letter < 'A' || letter > 'Z') return 0;
  return -kScan[letter - 'A'];
}
}  // namespace key

// The DAC as a text mode leaves it: entries 0-63 hold the 64 colours of the
// 6-bit rgbRGB code (high bits two thirds, low bits one third), the rest black.
std::array<std::array<uint8_t, 3>, 256> DefaultDac() {
  // Value-initialised, so entries 64 to 255 stay black.
  std::array<std::array<uint8_t, 3>, 256> dac{};
  for (int v = 0; v < 64; ++v) {
    auto level = [v](int hiBit, int loBit) {
      return uint8_t(((v >> hiBit) & 1) * 42 + ((v >> loBit) & 1) * 21);
    };
    // Worked example: v = 1 sets only bit 0, so blue = 42 and red = green = 0; v = 63 gives 63 for
    // all three.
    dac[size_t(v)] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  return dac;
}

Console::Console(std::unique_ptr<Backend> backend, int rows, int cols)
    : backend_(std::move(backend)), screen_(rows, cols), impl_(std::make_unique<Impl>()) {
  impl_->palette = kDefaultEgaPalette;
  impl_->dac = DefaultDac();
  // Tick 0 was at local midnight: the count is the PC's, so every run
  // starts at another count (and seeds the generator differently).
  uint64_t now = backend_->NowMicros();
  // The epoch is the clock reading at the backend's last midnight, so tick counts are measured
  // from then.
  impl_->epoch = now - backend_->MicrosSinceMidnight();
  impl_->rangeBottom = screen_.Rows();
  impl_->rangeRight = screen_.Cols();
  // For example, a 25 by 80 screen puts the pointer at row 13, column 41.
  impl_->mouseRow = screen_.Rows() / 2 + 1;  // where a driver reset leaves it
  impl_->mouseCol = screen_.Cols() / 2 + 1;
  impl_->sink = backend_->MakeSpeaker();
  // The sink's time starts with the console: a WAV file begins silent.
  if (impl_->sink) impl_->sink->Change(now, false, 0);
  // The BIOS data area is written last, so it reflects the screen size, cursor and shift state set
  // up above.
  WriteBiosMode();
  WriteBiosCursor();
  WriteBiosShift();
}

Console::~Console() {
  // Never leave the speaker sounding.
  if (impl_->gate) SpeakerGate(false);
}

bool Console::QuitRequested() const { return impl_->quit; }

void Console::OnForcedEnd(std::function<void()> hook) {
  impl_->forcedEndHooks.push_back(std::move(hook));
}

void Console::Present() {
  FillFrame(impl_->frame);
  backend_->Present(impl_->frame);
}

void Console::FillFrame(Frame& f) {
  Impl& m = *impl_;
  f.screen = &screen_;
  // The pointer is drawn only when the mouse is present (exactly 1) and the hide level is back at
  // 0.
  f.pointerVisible = m.mousePresent == 1 && m.pointerLevel == 0;
  f.pointerRow = m.mouseRow;
  f.pointerCol = m.mouseCol;
  f.pointerAnd = m.pointerAnd;
  f.pointerXor = m.pointerXor;
  f.cursorVisible = m.cursorVisible;
  f.cursorRow = m.cursorRow;
  f.cursorCol = m.cursorCol;
  f.cursorStart = m.cursorStart;
  f.cursorEnd = m.cursorEnd;
  f.blinking = m.blinking;
  f.egaPalette = &m.palette;
  f.dac = &m.dac;
  // Adapter() may run detection on first use, which also rewrites the BIOS mode byte.
  f.vgaClass = IsVgaClass(Adapter());
  f.sizeKey = m.frame.sizeKey;
  // Folding runs last, because it works on the filled frame.
  FoldFrame(f);
}

// ---- BIOS data area ----

void Console::WriteBiosMode() {
  bool mono = impl_->adapter == kAdapterMono || impl_->adapter == kAdapterHercules;
  dosmem_.SetByte(bda::kVideoMode, mono ? 7 : 3);
  dosmem_.SetWord(bda::kColumns, uint16_t(screen_.Cols()));
  // Two bytes per cell, character and attribute: 25 * 80 * 2 = 4000.
  dosmem_.SetWord(bda::kPageSize, uint16_t(screen_.Rows() * screen_.Cols() * 2));
  dosmem_.SetByte(bda::kRowsMinus1, uint8_t(screen_.Rows() - 1));
  // 43 or 50 rows give 8, 28 rows give 14, and every other row count gives 16.
  int height = screen_.Rows() >= 43 ? 8 : screen_.Rows() == 28 ? 14 : 16;
  dosmem_.SetWord(bda::kCharHeight, uint16_t(height));
  uint8_t control = dosmem_.Byte(bda::kModeControl);
  // Only bit 0x20 follows the blinking flag; the rest of the byte is kept.
  control = uint8_t(impl_->blinking ? (control | 0x20) : (control & ~0x20));
  dosmem_.SetByte(bda::kModeControl, control);
}

void Console::WriteBiosCursor() {
  // The BIOS stores 0-based column then row, so the console's (1,1) becomes (0,0).
  dosmem_.SetByte(bda::kCursorPos, uint8_t(impl_->cursorCol - 1));
  dosmem_.SetByte(bda::kCursorPos + 1, uint8_t(impl_->cursorRow - 1));
  dosmem_.SetByte(bda::kCursorShape, uint8_t(impl_->cursorEnd));
  dosmem_.SetByte(bda::kCursorShape + 1, uint8_t(impl_->cursorStart));
}

void Console::WriteBiosShift() {
  const ShiftState& s = impl_->shift;
  // 0x5E = 0x02 + 0x04 + 0x08 + 0x10 + 0x40, exactly the bits set below, so each bit is cleared
  // and then rebuilt while bits outside the mask are kept.
  uint8_t flags = uint8_t(dosmem_.Byte(bda::kShiftFlags) & ~0x5E);
  if (s.shift) flags |= 0x02;
  if (s.ctrl) flags |= 0x04;
  if (s.alt) flags |= 0x08;
  if (s.scrollLock) flags |= 0x10;
  if (s.capsLock) flags |= 0x40;
  dosmem_.SetByte(bda::kShiftFlags, flags);
}

// ---- Cursor ----

void Console::ShowCursor() { impl_->cursorVisible = true; }
void Console::HideCursor() { impl_->cursorVisible = false; }
bool Console::CursorShown() const { return impl_->cursorVisible; }

void Console::SetCursorShape(int start, int end) {
  // Masked to 0 to 31; for example, a start of 33 becomes 1.
  impl_->cursorStart = start & 31;
  impl_->cursorEnd = end & 31;
  WriteBiosCursor();
}

void Console::GetCursorShape(int& start, int& end) const {
  start = impl_->cursorStart;
  end = impl_->cursorEnd;
}

void Console::SetCursor(int row, int col) {
  // A position outside the screen is ignored, leaving both the cursor and the BIOS copy unchanged.
  if (!screen_.Inside(row, col)) return;
  impl_->cursorRow = row;
  impl_->cursorCol = col;
  WriteBiosCursor();
}

int Console::CursorRow() const { return impl_->cursorRow; }
int Console::CursorCol() const { return impl_->cursorCol; }

// ---- Screen mode ----

int Console::Rows() const { return screen_.Rows(); }
int Console::Cols() const { return screen_.Cols(); }

int Console::Adapter() {
  // 0 means not yet detected; detection runs once, and the mode byte is rewritten because a
  // monochrome result changes it.
  if (impl_->adapter == 0) {
    impl_->adapter = backend_->ColourHost() ? kAdapterVga : kAdapterMono;
    WriteBiosMode();
  }
  return impl_->adapter;
}

void Console::ForceAdapter(int type) {
  impl_->adapter = type;
  WriteBiosMode();
}

bool Console::ColourScreen() {
  int a = Adapter();
  return a != kAdapterMono && a != kAdapterHercules && a != kAdapterEgaMono &&
         a != kAdapterVgaMono;
}

void Console::SetBlinking(bool on) {
  impl_->blinking = on;
  WriteBiosMode();
}

bool Console::Blinking() const { return impl_->blinking; }

int Console::HostRows() { return backend_->HostRows(); }

void Console::SetSizeKey(char key) { impl_->frame.sizeKey = key; }

bool Console::RowsOffered(int rows) {
  // The terminal's own row count counts only when it reaches kMinHostRows; otherwise the adapter
  // class decides, and a plain adapter offers only 25.
  if (rows >= kMinHostRows && rows == HostRows()) return true;
  int a = Adapter();
  if (IsVgaClass(a)) return rows == 25 || rows == 28 || rows == 43 || rows == 50;
  if (IsEgaClass(a)) return rows == 25 || rows == 43;
  return rows == 25;
}

// A host smaller than the mode is asked to grow; the mode is set anyway and
// the backend shows a notice until the host is big enough.
bool Console::SetRows(int rows) {
  if (!RowsOffered(rows)) return false;
  int cols = screen_.Cols();
  screen_.Reset(rows, cols);
  int host = backend_->HostRows();
  // A host of 0 means unknown and is never asked to resize.
  if (host != 0 && host < rows) backend_->RequestSize(rows, cols);
  impl_->cursorRow = 1;
  impl_->cursorCol = 1;
  impl_->rangeTop = 1;
  impl_->rangeLeft = 1;
  impl_->rangeBottom = rows;
  impl_->rangeRight = cols;
  // The columns are unchanged, so only the pointer's row needs clamping to the new bottom.
  if (impl_->mouseRow > rows) impl_->mouseRow = rows;
  WriteBiosMode();
  WriteBiosCursor();
  return true;
}

void Console::SetPaletteRegister(int index, int value) {
  // Valid indexes are 0 to 16 (17 registers); the value keeps its low 6 bits, so 70 becomes 6.
  if (index < 0 || index > 16) return;
  impl_->palette[size_t(index)] = uint8_t(value & 63);
  ++impl_->activity;
}

std::array<uint8_t, 17> Console::ReadPalette() const { return impl_->palette; }

void Console::SetDac(int index, int r, int g, int b) {
  if (index < 0 || index > 255) return;
  impl_->dac[size_t(index)] = {uint8_t(r & 63), uint8_t(g & 63), uint8_t(b & 63)};
  ++impl_->activity;
}

void Console::GetDac(int index, int& r, int& g, int& b) const {
  // Out-of-range indexes read as black rather than failing.
  if (index < 0 || index > 255) {
    r = g = b = 0;
    return;
  }
  const auto& e = impl_->dac[size_t(index)];
  r = e[0];
  g = e[1];
  b = e[2];
}

}  // namespace ql3
