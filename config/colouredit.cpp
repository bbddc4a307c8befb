// The colour editor: one colour set at a time, its fifteen items picked
// from a list, their colours from two columns of swatches, the styles
// cycled with Space, and the "Faux QL" preview redrawn on every change.
#include <cstdio>
#include <string>
#include <vector>

#include "crayola.h"
#include "ql3cfg.h"
#include "zones.h"

namespace ql3 {

namespace {

// Area numbers double as SetWork::focus values and as 1-based indexes into ColourAreas(); only the
// first three can take the focus, while the preview (4) only answers clicks.
constexpr int kItemsArea = 1, kFgArea = 2, kBgArea = 3, kPreviewArea = 4;
const char kStyleHelp[] =
    "  <sp>/click '>': cycle through styles  (Shift/sp Shift/Click: cycle bkwrd)  ";
const char kQuestion[] = "Crayola parameters have changed.  Save them (Y/N)?";

std::string OtherHelp() {
  return std::string(" Tab/") + char(27) + char(26) +
         "/Click(bottom of box): chg box - Click on name/color/Faux QL: select ";
}

struct ColourEdit {
  explicit ColourEdit(CfgProgram& prog) : p(prog) {}
  CfgProgram& p;
  SetWork w;
};

// Turns a 1-based area number into the 0-based index of ColourAreas(), so `a` must be at least 1.
const Zone& Area(int a) {
  return ColourAreas()[size_t(a - 1)];
}
// The low byte of the current item's colour: the low nibble is the foreground and the high nibble
// the background, as SetColour writes them.
int Attr(const ColourEdit& e) {
  return e.p.cfg.Colors[size_t(e.w.set)][size_t(e.w.item)] & 0xFF;
}

// Moves the focus frame, keeping what the boxes hold: the item rows and the
// colour swatches keep their own attributes.
void MoveFrame(ColourEdit& e, const Zone* from, const Zone& to) {
  // The interiors are saved before MoveFocusFrame and put back after it, because Reframe repaints
  // the whole box, interior included, in the frame's attribute.
  std::vector<uint8_t> a, b;
  Console& con = e.p.con;
  if (from != nullptr)
    con.SaveBox(from->top + 1, from->left + 1, from->bottom - 1, from->right - 1, a);
  con.SaveBox(to.top + 1, to.left + 1, to.bottom - 1, to.right - 1, b);
  MoveFocusFrame(e.p, from, to);
  if (from != nullptr)
    con.RestoreBox(from->top + 1, from->left + 1, from->bottom - 1, from->right - 1, a);
  con.RestoreBox(to.top + 1, to.left + 1, to.bottom - 1, to.right - 1, b);
}

void DrawPreview(ColourEdit& e) {
  DrawFauxQL(e.p.con, e.p.cfg, e.w.set, e.w.style);
  if (e.p.display.mousePresent)
    SetPreviewPointer(e.p.con, e.w.style[kPointerChar],
                      e.p.cfg.Colors[size_t(e.w.set)][kPointerColor]);
}

void DrawHelp(ColourEdit& e) {
  Console& con = e.p.con;
  con.ShowImageRect(e.p.slots[kSlotColours].data(), 4, 1, 4, 80);
  // Items 4 and 9 to 11 get the Space/style help; every other item gets the box-changing help.
  bool styles = e.w.item == 4 || (e.w.item >= 9 && e.w.item <= 11);
  // On a monochrome display the help row is recoloured with the same swap MonochromeScreen applies
  // to the whole screen.
  if (e.p.bw) con.SwapAttr(4, 1, 4, 80, 8, 7);
  con.WriteText(4, 3, styles ? std::string(kStyleHelp) : OtherHelp(), e.p.ui.barItem);
}

// Screen rows 6 to 21 stand for colours 0 to 15. The foreground mark goes in column 35 and the
// background mark in column 37. For an attribute of 0x1E the foreground mark lands on row 20 and
// the background mark on row 7.
void DrawMarks(ColourEdit& e) {
  Console& con = e.p.con;
  for (int r = 6; r <= 21; ++r) {
    con.WriteChar(r, 35, ' ', 7);
    con.WriteChar(r, 37, ' ', 7);
  }
  int a = Attr(e);
  con.WriteChar(6 + (a & 15), 35, 17, 15);
  con.WriteChar(6 + (a >> 4), 37, 16, 15);
}

// Item n sits on screen row n+5, between columns 8 and 26.
void DrawItem(ColourEdit& e, int item, bool current) {
  e.p.con.PaintBox(5 + item, 8, 5 + item, 26, current ? e.p.ui.accent : 7);
}

// Steps wrap: 0 becomes the last item and kColourItemCount+1 becomes 1. The old row is
// unhighlighted before e.w.item changes, because DrawItem reads nothing else to know which row to
// clear.
void SelectItem(ColourEdit& e, int item) {
  if (item < 1) item = kColourItemCount;
  if (item > kColourItemCount) item = 1;
  DrawItem(e, e.w.item, false);
  e.w.item = item;
  DrawItem(e, item, true);
  DrawMarks(e);
  DrawHelp(e);
}

void DrawSetNumber(ColourEdit& e) {
  char buf[4];
  // Only two digits are shown, so the set number is taken modulo 100; buf holds those two digits
  // and the terminator.
  std::snprintf(buf, sizeof buf, "%02d", e.w.set % 100);
  e.p.con.WriteText(25, 13, buf, e.p.ui.barItem);
}

void DrawAll(ColourEdit& e) {
  DrawPreview(e);
  DrawSetNumber(e);
  for (int i = 1; i <= kColourItemCount; ++i) DrawItem(e, i, i == e.w.item);
  DrawMarks(e);
  DrawHelp(e);
}

// Work begins on set `set`: its snapshot, palette, styles and the screen.
void StartSet(ColourEdit& e, int set, int item) {
  // The snapshot is taken before anything touches the set, so Changed and PutBack compare against
  // and restore what the set held on arrival. The item is not range-checked here.
  e.w.set = ClampSet(set);
  e.p.cfg.EditedSet = int16_t(e.w.set);
  e.w.snap = TakeSnapshot(e.p.cfg, e.w.set);
  LoadSetPalette(e.p, e.w.set);
  for (int i = 1; i <= kStyleCount; ++i)
    e.w.style[size_t(i)] = e.p.cfg.Styles[size_t(e.w.set)][size_t(i)];
  e.w.item = item;
  DrawAll(e);
}

// Colours are written straight into cfg by SetColour, but styles live in the working copy until
// this copies them back.
void KeepStyles(ColourEdit& e) {
  for (int i = 1; i <= kStyleCount; ++i)
    e.p.cfg.Styles[size_t(e.w.set)][size_t(i)] = int16_t(e.w.style[size_t(i)]);
}

bool Changed(const ColourEdit& e) {
  const size_t n = size_t(e.w.set);
  const ConfigRecord& c = e.p.cfg;
  if (c.Colors[n] != e.w.snap.colours) return true;
  // A palette counts as changed only on displays that have one, matching what LoadSetPalette and
  // the gallery loader touch.
  if ((e.p.display.egaClass || e.p.display.vgaClass) && c.EgaPalette[n] != e.w.snap.ega)
    return true;
  if (e.p.display.vgaClass && c.DacPalette[n] != e.w.snap.dac) return true;
  for (int i = 1; i <= kStyleCount; ++i)
    if (e.w.style[size_t(i)] != e.w.snap.styles[size_t(i)]) return true;
  return false;
}

// The set as it was when the editor took it.
void PutBack(ColourEdit& e) {
  RestoreSnapshot(e.p, e.w.set, e.w.snap);
  for (int i = 1; i <= kStyleCount; ++i) e.w.style[size_t(i)] = e.w.snap.styles[size_t(i)];
  DrawAll(e);
}

// Asks about a changed set: "Y" keeps the styles, "N" puts everything back.
void ChangeTest(ColourEdit& e) {
  AskToKeepChanges(e.p, kQuestion, Changed(e), [&e] { KeepStyles(e); }, [&e] { PutBack(e); });
}

// Declared ahead because ChangeSet, defined before it, moves the focus.
void Focus(ColourEdit& e, int area);

// Work on another set begins at its first item, with the focus on the list.
void ChangeSet(ColourEdit& e, int set) {
  // The question comes before the wrap and StartSet, so the answer applies to the old set while
  // its snapshot is still in e.w.
  ChangeTest(e);
  if (set > kColourSetCount) set = 1;
  if (set < 1) set = kColourSetCount;
  StartSet(e, set, 1);
  Focus(e, kItemsArea);
}

void SetColour(ColourEdit& e, int area, int colour) {
  colour &= 15;
  auto& a = e.p.cfg.Colors[size_t(e.w.set)][size_t(e.w.item)];
  int v = a & 0xFF;
  // For the foreground the low nibble is replaced, otherwise the high one. For example, v = 0x1E
  // with background colour 4 gives 0x4E.
  v = area == kFgArea ? (v & 0xF0) | colour : (colour << 4) | (v & 0x0F);
  a = int16_t(v);
  DrawMarks(e);
  DrawPreview(e);
}

void Step(ColourEdit& e, int step) {
  if (e.w.focus == kItemsArea) {
    SelectItem(e, e.w.item + step);
    return;
  }
  int a = Attr(e);
  int c = e.w.focus == kFgArea ? (a & 15) : (a >> 4);
  // Adding 16 keeps the sum non-negative, so 0 stepped by -1 gives 15 and 15 stepped by +1 gives
  // 0.
  SetColour(e, e.w.focus, (c + step + 16) % 16);
}

void Focus(ColourEdit& e, int area) {
  // Tab wraps from the background box back to the list, and Shift-Tab from the list to the
  // background box. Asking for the current area returns before any redraw.
  if (area > kBgArea) area = kItemsArea;
  if (area < kItemsArea) area = kBgArea;
  if (area == e.w.focus) return;
  MoveFrame(e, &Area(e.w.focus), Area(area));
  e.w.focus = area;
}

void Cycle(ColourEdit& e, bool backwards) {
  // Only the working style changes; it reaches cfg through KeepStyles.
  if (!IsStyleItem(e.w.item)) return;
  CycleStyle(e.w.item, backwards ? -1 : 1, e.w.style);
  DrawPreview(e);
}

// A primary click; the key it stands for (0 when it was handled here).
int Click(ColourEdit& e, int row, int col) {
  // Row-4 zones 1 to 3 become Tab, Left and Right. Zones 4 to 6 focus areas 1 to 3 directly and
  // return 0. Zone 0 (no zone) also returns 0.
  if (row == 4) {
    static const int kKeys[] = {0, key::kTab, key::kLeft, key::kRight, 0, 0, 0};
    int z = FindZone(ColourRow4(), row, col);
    if (z >= 4) Focus(e, z - 3);
    return kKeys[z];
  }
  if (row == 25) {
    // Indexed by the bottom-line zone number; zone 0 maps to 0, which nothing in the key switch
    // handles.
    static const int kKeys[] = {0,          '+', '-', key::AltLetter('J'), key::kUp,
                                key::kDown, 'P', 'G', key::kEnter,         key::kEsc};
    return kKeys[FindZone(ColourBottomLine(), row, col)];
  }
  switch (FindZone(ColourAreas(), row, col)) {
    case kItemsArea:
      // Rows 6 to 20 are items 1 to 15. A click in column 8 also cycles the style, backwards when
      // Shift is held.
      if (row >= 6 && row <= 20) {
        SelectItem(e, row - 5);
        if (col == 8) Cycle(e, e.p.con.Shift().shift);
      }
      break;
    case kFgArea:
    case kBgArea:
      // FindZone is asked again so that SetColour learns which of the two swatch boxes was hit;
      // row 6 is colour 0.
      if (row >= 6 && row <= 21) SetColour(e, FindZone(ColourAreas(), row, col), row - 6);
      break;
    case kPreviewArea: {
      int item = FauxQLItemAt(row, col, e.w.style[kFrameStyle]);
      if (item != 0) SelectItem(e, item);
      break;
    }
    default:
      break;
  }
  return 0;
}

void Leave(ColourEdit& e) {
  // Leaving puts back the start-up palette and the configured pointer character in place of the
  // preview's pointer.
  RestoreStartPalette(e.p);
  if (e.p.display.mousePresent) SetPointerChar(e.p, e.p.cfg.MouseOptions[kConfigPointerChar]);
}

}  // namespace

void ColourEditor(CfgProgram& p) {
  ColourEdit e(p);
  MonochromeScreen(p);
  // The focus is set before the first frame is drawn with no previous box, since Focus would
  // otherwise try to reframe an area.
  e.w.focus = kItemsArea;
  MoveFrame(e, nullptr, Area(kItemsArea));
  StartSet(e, p.cfg.EditedSet, p.crayola.item);
  for (;;) {
    int k = ReadKey(p.con, p.rd);
    // A click turns into the key it stands for; a click handled inside Click yields 0 and falls
    // through to the default case.
    if (k == kMousePrimary) k = Click(e, p.rd.row, p.rd.col);
    switch (k) {
      case key::kUp:
        Step(e, -1);
        break;
      case key::kDown:
        Step(e, 1);
        break;
      case key::kHome:
      case key::kPgUp:
        if (e.w.focus == kItemsArea)
          SelectItem(e, 1);
        else
          SetColour(e, e.w.focus, 0);
        break;
      case key::kEnd:
      case key::kPgDn:
        if (e.w.focus == kItemsArea)
          SelectItem(e, kColourItemCount);
        else
          SetColour(e, e.w.focus, 15);
        break;
      case key::kTab:
      case key::kRight:
        Focus(e, e.w.focus + 1);
        break;
      case key::kShiftTab:
      case key::kLeft:
        Focus(e, e.w.focus - 1);
        break;
      case ' ':
        Cycle(e, p.con.Shift().shift);
        break;
      case '+':
        ChangeSet(e, e.w.set + 1);
        break;
      case '-':
        ChangeSet(e, e.w.set - 1);
        break;
      case 'P':
        if (p.display.egaClass || p.display.vgaClass) {
          // The palette editor exists only for EGA- and VGA-class displays, and the screen is
          // redrawn after it.
          PaletteEditor(p, e.w);
          DrawAll(e);
        }
        break;
      case 'G':
        Gallery(p, e.w);
        // Redrawn whether or not a file was loaded; after a load, Gallery has already made the
        // loaded set the new snapshot.
        DrawAll(e);
        break;
      case key::kEnter:
        // Enter keeps the styles without asking and remembers the item for the next visit.
        KeepStyles(e);
        p.crayola.item = e.w.item;
        Leave(e);
        return;
      case key::kEsc:
      case kMouseSecondary:
        // Esc or a secondary click asks about the changes, and the next visit starts at item 1.
        ChangeTest(e);
        p.crayola.item = 1;
        Leave(e);
        return;
      default:
        // Alt-J jumps to the selector's set, after the usual question about the current one.
        if (k == key::AltLetter('J')) ChangeSet(e, ClampSet(p.cfg.SelectorSet));
        break;
    }
  }
}

}  // namespace ql3
