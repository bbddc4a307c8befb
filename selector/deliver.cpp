// Handing the chosen tagline to the reader: macros filled in, then either
// the reader's interface block or the reply file, then the send-off effect.
#include <utility>

#include "selector.h"
#include "strutil.h"
#include "sysfile.h"
#include "system.h"

namespace ql3 {

namespace {

constexpr uint16_t kBlockMarker = 0x3244;
constexpr uint16_t kSignature2 = 0x484D;

uint16_t WordAt(const DosMemory& mem, uint16_t seg, uint16_t off) {
  return mem.Word(DosMemory::Linear(seg, off));
}

DateMacroClock ClockNow() {
  DateTime now = Now();
  DateMacroClock c;
  c.year = now.year;
  c.month = now.month;
  c.day = now.day;
  c.hour = now.hour;
  c.minute = now.minute;
  c.second = now.second;
  return c;
}

// Where the reader wants the tagline: its 50-byte buffer, when it gave one.
bool TaglineBuffer(const DosMemory& mem, uint16_t segT, uint32_t& addr) {
  if (WordAt(mem, segT, 0x3E8) != 50) return false;
  uint16_t bufSeg = WordAt(mem, segT, 0x3E4);
  if (bufSeg == 0) bufSeg = segT;
  addr = DosMemory::Linear(bufSeg, WordAt(mem, segT, 0x3E6));
  return true;
}

// A block whose tagline buffer lies outside the memory image would get
// "QL" and no tagline: such a block is not valid.
bool BufferInside(const DosMemory& mem, uint16_t segT) {
  uint32_t addr = 0;
  return !TaglineBuffer(mem, segT, addr) || mem.InRange(addr, 50);
}

// False when the reply file could not be written (the user is told).
bool HandToReplyFile(Selector& s, const std::string& text) {
  std::string name = "QLX.REP";
  name[2] = TimeText().back();
  s.con.dosMemory().Write(DosMemory::kCommArea, name.data(), 7);
  std::string error;
  // The reader takes the file at once and it lives for seconds: made
  // atomically, but not waited for on the disk.
  if (!TryWriteWholeFile(ResolvePath(name), text + "\r\n", &error, false)) {
    MessageWait(s, " " + error + " ");
    return false;
  }
  return true;
}

}  // namespace

ReaderBlock FindReaderBlock(const DosMemory& mem) {
  ReaderBlock b;
  if (mem.Word(DosMemory::kCommArea) != kBlockMarker) return b;
  uint16_t segS = mem.Word(DosMemory::kCommArea + 2);
  if (segS == 0) return b;
  uint16_t segT = WordAt(mem, segS, 0x02);
  if (segT == 0) return b;
  if (WordAt(mem, segS, 0x74) != kBlockMarker || WordAt(mem, segS, 0x76) != kSignature2) return b;
  uint16_t version = WordAt(mem, segS, 0x72);
  if (version > 4 || !BufferInside(mem, segT)) return b;
  b.mode = version + 1;
  b.segS = segS;
  b.segT = segT;
  return b;
}

void HandToBlock(DosMemory& mem, const ReaderBlock& reader, const std::string& text) {
  uint32_t addr = 0;
  if (TaglineBuffer(mem, reader.segT, addr)) {
    std::string fifty = PadTo(text, 50);
    mem.Write(addr, fifty.data(), fifty.size());
  }
  mem.SetWord(DosMemory::Linear(reader.segS, 0x3E), uint16_t('Q' | ('L' << 8)));
}

std::string FillMacros(DateMacroState& state, std::string text) {
  static const char* const kFamilies[3] = {"@@DATE", "@@TIME", "@@DAYT"};
  DateMacroClock now = ClockNow();
  for (const char* family : kFamilies) {
    int pos = Find(UpperCase(text), family);
    if (pos == 0) continue;
    std::string token = text.substr(size_t(pos - 1), 8);
    std::string expansion = ExpandDateMacro(UpperCase(token), now, state);
    ReplaceAll(text, token, expansion);
  }
  return text;
}

std::string FillMacros(Selector& s, std::string text) {
  return FillMacros(s.dtState, std::move(text));
}

void DeliverTagline(Selector& s, const std::string& record) {
  // A tool waiting for the pick (--stdout) gets it at once: no tune, no
  // send-off, unless the user asked for them.
  if (s.tuneOn && s.start.effects) PlayTune(s);
  const std::string lastTag = PadTo(record, kTagWidth);
  std::string text = FillMacros(s.dtState, lastTag);
  if (s.start.toStdout) {
    // Printed by main once the terminal is given back.
  } else if (s.start.reader.mode > 0 && BufferInside(s.con.dosMemory(), s.start.reader.segT)) {
    HandToBlock(s.con.dosMemory(), s.start.reader, text);
  } else if (!HandToReplyFile(s, text)) {
    // Nothing reached the reader: the last tag stays what it was.
    s.redraw = true;
    return;
  }
  s.cfg.LastTagline = lastTag;
  s.configChanges.lastTagline = true;
  s.handedText = text;
  s.delivered = true;
  if (s.Param(kSendOffEffect) != 0 && s.start.effects) {
    int row = kTagListGeometry.ListRow() + s.current - s.top;
    SendOffEffect(s, TrimRight(text), row);
  }
}

void SendOffEffect(Selector& s, const std::string& text, int r) {
  Console& con = s.con;
  int R = con.Rows(), C = con.Cols();
  int wc = s.Colour(kWindowColor), bar = s.Colour(kBarColor);
  auto wipe = [&](int row) { con.FillBox(row, 1, row, C, wc); };
  auto tone = [&](long f) {
    if (s.soundOn) Tone(con, f);
  };
  const int first = kTagListGeometry.ListCol();  // the tagline's first column
  con.HidePointer();
  con.FillBox(2, 1, R, first - 2, wc);
  if (s.soundOn) StartSound(con);
  for (int row = R; row >= r + 1; --row) {
    wipe(row);
    tone(row * 100L);
    con.Delay(20);
  }
  for (int row = 1; row <= r - 1; ++row) {
    wipe(row);
    con.Delay(20);
    tone(row * 100L);
  }
  con.FillBox(1, 1, R, C, wc);
  std::string t = text;
  int last = C - int(t.size()) + 1;
  for (int col = first; col <= last; ++col) {
    con.FillBox(r, first, r, C, wc);
    con.WriteText(r, col, t, bar);
    con.Delay(15);
    tone((C - col) * 10L + 250);
  }
  for (int col = last + 1; col <= C; ++col) {
    con.FillBox(r, last, r, C, wc);
    if (!t.empty()) t.pop_back();
    con.WriteText(r, col, t, bar);
    con.Delay(15);
    tone((C - col) * 10L + 250);
  }
  if (s.soundOn) EndSound(con);
}

}  // namespace ql3
