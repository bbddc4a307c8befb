// The two windows of the maintenance program and the operations on their
// tagline lists: marking, copy, move, delete, the sorts and duplicate
// marking. Nothing here draws or asks; the command layer shows the
// messages these return.
#pragma once

#include <string>
#include <string_view>

#include "keptlines.h"

namespace ql3 {

// A slot: a 2-character mark field and the 50-character text.
inline constexpr int kRecordWidth = 52;
inline constexpr int kTextWidth = 50;
inline constexpr int kSlotCount = 1210;  // what a list can grow to
inline constexpr int kLoadLimit = 1200;  // what a file may hold to be loaded
inline constexpr char kMarkGlyph = char(254);
inline constexpr char kStardom[] = "QL3, your way to one-liner stardom!";
inline constexpr char kEmptyFileTitle[] = "Hey! This is an empty tag file";

struct TagWindow {
  // Slots 1..count, one after another, slot 1 first: the list picker's items.
  std::string records;
  int count = 0;
  int markCount = 0;
  std::string fileName;  // as listed in the tag directory; empty when none
  std::string rawTitle;  // as written back; always holds a "%"
  std::string displayTitle;
  bool loaded = false;
  bool changed = false;
  bool readOnly = false;
  bool positioned = false;  // the highlight left slot 1 since loading
  std::string lineEnd = "\r\n";  // as the file was read; a save keeps it
  TextForm form;                 // the file's encoding; a save keeps it
  KeptLines kept;                // lines a save writes back as they were read
  int savedCurrent = 1, savedTop = 1;

  // The text field of slot i (1-based), blanks included.
  std::string_view Field(int i) const {
    return std::string_view(records).substr(size_t(i - 1) * kRecordWidth + 2, kTextWidth);
  }
  // The text without its trailing blanks: how a tagline is compared,
  // searched and written.
  std::string Text(int i) const;
  bool Marked(int i) const { return records[size_t(i - 1) * kRecordWidth] == kMarkGlyph; }
  void SetMark(int i, bool on);  // the field only; the caller keeps markCount
  // Appends a slot (text cut or padded to 50 characters, unmarked).
  void Append(std::string_view text);
  // Empties the list: no slots, no marks.
  void Clear();
  // The one tagline a loaded window keeps when it would be empty.
  void Placeholder();
};

// The highlight of the list on screen: current and top item, and the rows
// the window shows.
struct ListView {
  int current = 1, top = 1;
  int visible = 19;
};

// Moves the top item so that `item` is on screen.
void BringIntoView(ListView& v, int item, int count);

// ---- marking ----
// Flips the current mark (sets it when `keep`), then moves by `step` (-1, 0
// or +1) within the list.
void MarkStep(TagWindow& w, ListView& v, int step, bool keep);
// The next marked tagline after the current one, wrapping; 0 when none
// other than the current one.
int NextMark(const TagWindow& w, int current);
void MarkAll(TagWindow& w);
void UnmarkAll(TagWindow& w);
void InvertMarks(TagWindow& w);

// ---- copy, move and delete ----
// Copies the marked taglines of `src` into `dst`: at the destination's
// saved current item when it has been positioned, else at its end. Returns
// the number copied, or -1 when they do not fit in its 1210 slots.
int CopyMarked(const TagWindow& src, TagWindow& dst);
// Deletes the marked taglines; the highlight goes to the anchor.
void DeleteMarked(TagWindow& w, ListView& v);
// Moves the marked taglines in front of the current one. False (nothing
// moved) when the current tagline is marked itself.
bool MoveMarkedHere(TagWindow& w, ListView& v);
// "n tagline(s) copied" / "moved", as the copy reports it.
std::string CopiedText(int n, bool move);
// The question before a delete.
std::string ConfirmDeleteText(int n);

// ---- taglines kept as they were read (keptcopy.cpp) ----
// Whether tagline i holds characters shown as the stand-in: it may not be
// edited, or it would lose them.
bool HoldsStandIn(const TagWindow& w, int i);
// Why the marked taglines of `src` may not be copied into `dst` as they
// are: one holds characters a code page 437 file cannot, or one would be
// written with the bytes of another tagline of `dst` that shows alike.
// Empty when they may.
std::string KeptCopyRefusal(const TagWindow& src, const TagWindow& dst, bool move);
// After such a copy: `dst` keeps the bytes of the marked taglines of `src`
// that are kept as they were read.
void CarryKeptLines(const TagWindow& src, TagWindow& dst);

// ---- sorting and duplicates ----
void StandardSort(TagWindow& w, ListView& v);
void SmartSort(TagWindow& w, ListView& v);
// The key the smart sort orders a text by (50 characters).
std::string SmartKey(std::string_view text);
// Marks the taglines of `w` whose text occurs in `other`; returns how many.
int MarkDuplicates(TagWindow& w, const TagWindow& other);
// The count message of duplicate marking.
std::string DuplicatesText(int n);

}  // namespace ql3
