// The keys of the transform menu: each applies its transform to the
// working text; Edit and Zing'em use the line editor.
#include "ascframe.h"
#include "field_edit.h"
#include "selector.h"
#include "strutil.h"
#include "texttransforms.h"
#include "xlate.h"

namespace ql3 {

namespace {

const char kTooLong[] = " Tagline too long, unsuitable for framing. ";

bool SymbolCurseKey(Selector& s) {
  TransformState& t = s.transform;
  if (t.CurseLock) return false;
  t.CurseLock = true;
  if (SymbolCurse(t.WorkingText, SystemDraw())) return true;
  Message(s, " No word long enough for &^%$@!? surgery ", 24);
  return false;
}

bool PotluckKey(Selector& s) {
  TransformState& t = s.transform;
  if (s.shiftHeld) {
    t.WorkingText = DotBlanks(t.WorkingText, SystemDraw());
    return true;
  }
  if (Potluck(t.WorkingText)) return true;
  Message(s, " Sorry, can't Pur\x82" "e this tagline ", 24);
  return false;
}

// The transforms that are pure functions of the text.
bool TextKey(Selector& s, int key) {
  std::string& w = s.transform.WorkingText;
  RandomDraw draw = SystemDraw();
  switch (key) {
    case 'I': w = Invert(w); return true;
    case 'C': w = CenterText(w); return true;
    case 'R': w = RightText(w); return true;
    case 'L': w = LeftText(w); return true;
    case 'O': w = LowerText(w); return true;
    case 'U': w = UpperText(w); return true;
    case 'A':
      if (s.ctrlHeld) return false;
      w = AnyCase(w, draw);
      return true;
    case 'S': w = NoSpace(w); return true;
    case 'V': w = NoVowels(w); return true;
    case 'W': w = WideText(w); return true;
    case 'J': w = Jumble(w, draw); return true;
    case 'G': w = GreekLetters(w, draw); return true;
    case 'Y': w = AccentLetters(w, draw); return true;
    case 'N': w = BoxLetters(w, draw); return true;
    case 'H': w = Shuffle(w, draw); return true;
    case key::kAltP: w = WordGame(w); return true;
    default: return false;
  }
}

}  // namespace

bool TransformKey(Selector& s, int key) {
  if (TextKey(s, key)) return true;
  switch (key) {
    case '!': return SymbolCurseKey(s);
    case 'P': return PotluckKey(s);
    case 'X': return Xlate(s);
    case 'E': EditWorkingText(s); return false;
    case 'Z': ZingEm(s); return false;
    case 'F': FrameTagline(s); return false;
    case key::kF8: NextFrameFile(s); return false;
    case 1: AsciiFramer(s, false); return false;
    case 19: AsciiFramer(s, true); return false;
    case 11:
      if (s.shiftHeld) KeepTagline(s);
      return false;
    default: return false;
  }
}

void EditWorkingText(Selector& s) {
  TransformState& t = s.transform;
  std::string field = PadTo(t.WorkingText, kTagWidth);
  const std::string started = field;
  int row = 4 + s.current - s.top;
  const int listCol = TagListWindow(s).ListCol();
  s.con.MovePointer(row, listCol + kTagWidth - 1);
  int length = 0;
  int exitCode = EditUntilDone(s.con, field, length,
                               FieldLook{row, listCol, s.colour[kEditColor], s.colour[kTagColor], 0});
  s.redraw = true;
  if (exitCode != key::kEnter && exitCode != kMousePrimary) return;
  t.WorkingText = TrimRight(field);
  if (field != started) StoreTransform(s);
}

void ZingEm(Selector& s) {
  TransformState& t = s.transform;
  Console& con = s.con;
  int R = con.Rows(), C = con.Cols(), prompt = s.colour[kPromptColor];
  std::string field = PadTo(t.ZingerText, kTagWidth);
  const std::string kept = t.ZingerText;
  int length = 0;
  int exitCode = PromptLine(con, "Zinger: ", field, length, PromptLook{prompt, -1, 62});
  std::string edited = TrimRight(field);
  if (edited.empty()) {
    t.ZingerOn = false;
  } else {
    con.WaitRelease();
    if (exitCode == key::kEsc || exitCode == kMouseSecondary) {
      t.ZingerText = kept;
    } else {
      t.ZingerText = edited;
      s.tags.SetRecord(s.current, t.EntryText);
      t.ZingerOn = true;
      ApplyZingerToEntry(s);
      s.redraw = true;
    }
  }
  con.HidePointer();
  con.FillBox(R, 1, R, C, s.colour[kWindowColor]);
  con.ShowPointer();
}

void AsciiFramer(Selector& s, bool mirror) {
  TransformState& t = s.transform;
  Console& con = s.con;
  const std::string remembered = t.WorkingText;
  const bool wasFramed = t.FramedFlag;
  if (wasFramed) t.WorkingText = t.UnframedText;
  if (t.WorkingText.size() >= 48) {
    Message(s, kTooLong, 24);
    return;
  }
  bool cancelled = false;
  ASCFRAME(con, 5, 35, s.colour[kBarColor], s.colour[kTagColor], s.colour[kLabelColor],
           cancelled, t.WorkingText, mirror);
  con.WaitRelease();
  if (!cancelled) StoreTransform(s);
  if (!wasFramed) {
    t.UnframedText = remembered;
    t.FramedFlag = true;
  }
  con.MouseRange(1, 1, con.Rows(), con.Cols());
}

}  // namespace ql3
