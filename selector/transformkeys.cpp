// The transform commands that are more than a text transform: Edit and
// Zing'em use the line editor, the ASCII framer its own window.
#include "ascii_frame.h"
#include "field_edit.h"
#include "selector.h"
#include "strutil.h"
#include "texttransforms.h"
#include "xlate.h"

namespace ql3 {

namespace {

// Shown by AsciiFramer when a tagline is too long to frame.
const char kTooLong[] = " Tagline too long, unsuitable for framing. ";

}  // namespace

// The lock is set before the attempt, so it holds even when no word is long enough; while
// CurseLock stays set, every later press returns false at once.
bool SymbolCurseKey(Selector& s) {
  TransformState& t = s.transform;
  if (t.CurseLock) return false;
  t.CurseLock = true;
  if (SymbolCurse(t.WorkingText, SystemDraw())) return true;
  Message(s, " No word long enough for &^%$@!? surgery ", 24);
  return false;
}

// With Shift held the working text is always replaced by DotBlanks' result and the key reports
// success; otherwise the outcome is Potluck's, and a refusal shows a message.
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

// Puts the text saved before framing back into the current record and clears the flag; does
// nothing when no frame is on.
void Unframe(Selector& s) {
  TransformState& t = s.transform;
  if (!t.FramedFlag) return;
  s.tags.SetRecord(s.current, t.UnframedText);
  t.FramedFlag = false;
  s.redraw = true;
}

void EditWorkingText(Selector& s) {
  TransformState& t = s.transform;
  std::string field = PadTo(t.WorkingText, kTagWidth);
  const std::string started = field;
  const ListGeometry& at = kTagListGeometry;
  // The screen row of the current tagline is the list's first row plus its offset from the first
  // shown entry, e.g. current 7 with top 5 gives ListRow() + 2.
  int row = at.ListRow() + s.current - s.top;
  s.con.MovePointer(row, at.ListCol() + kTagWidth - 1);
  int length = 0;
  int exitCode =
      EditUntilDone(s.con, field, length,
                    FieldLook{row, at.ListCol(), s.Colour(kEditColor), s.Colour(kTagColor), 0});
  s.redraw = true;
  // Any other exit leaves the working text untouched; the redraw above still runs so the edit
  // field is painted over, and the transform is stored only when the field was changed.
  if (exitCode != key::kEnter && exitCode != kMousePrimary) return;
  t.WorkingText = TrimRight(field);
  if (field != started) StoreTransform(s);
}

// An empty answer turns the zinger off whatever key ended the prompt; Esc or the secondary button
// keep the old zinger text; any other ending stores the new text, resets the current record to the
// entry text and applies the zinger to it.
void ZingEm(Selector& s) {
  TransformState& t = s.transform;
  Console& con = s.con;
  int R = con.Rows(), C = con.Cols(), prompt = s.Colour(kPromptColor);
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
  // The prompt sat on the last row, so filling that row with the window colour erases it, with the
  // pointer hidden while drawing.
  con.FillBox(R, 1, R, C, s.Colour(kWindowColor));
  con.ShowPointer();
}

// A framed tagline is reframed from its unframed text, so frames never nest; UnframedText is set
// only on the first framing, so later framings keep the text Unframe restores.
void AsciiFramer(Selector& s, bool mirror) {
  TransformState& t = s.transform;
  Console& con = s.con;
  const std::string remembered = t.WorkingText;
  const bool wasFramed = t.FramedFlag;
  if (wasFramed) t.WorkingText = t.UnframedText;
  // Taglines of 48 characters or more are refused before the frame window opens.
  if (t.WorkingText.size() >= 48) {
    Message(s, kTooLong, 24);
    return;
  }
  bool cancelled = false;
  DrawAsciiFrame(con, 5, 35, s.Colour(kBarColor), s.Colour(kTagColor), s.Colour(kLabelColor),
           cancelled, t.WorkingText, mirror);
  con.WaitRelease();
  if (!cancelled) StoreTransform(s);
  if (!wasFramed) {
    t.UnframedText = remembered;
    t.FramedFlag = true;
  }
  // The mouse is given the whole screen again after the frame window.
  con.MouseRange(1, 1, con.Rows(), con.Cols());
}

}  // namespace ql3
