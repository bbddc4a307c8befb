// Editing single taglines and titles, the bottom-row prompt, the tagline
// search, and the file commands that create and delete tag files.
#pragma once

#include <string>

#include "maint.h"
#include "system.h"
#include "text_match.h"

namespace ql3 {

// What the in-place field and the prompt hand back.
struct EditResult {
  std::string field;  // 50 characters (the prompt: its field's width)
  int length = 0;     // up to the last non-blank character
  int exitKey = 0;    // Enter, Esc, a primary (1000) or secondary (1001) click
  bool unchanged = true;
  bool Accepted() const { return exitKey == key::kEnter || exitKey == kMousePrimary; }
};

// The colours of an in-place field: the marker in front of it, the field
// after and while it is edited.
struct InPlaceColours {
  int marker = 0, normal = 0, edit = 0;
};

// Edits `text` in a 50-character field at `row` over the tagline's text,
// with the marker (a double bar and an arrow) over its mark field.
EditResult EditInPlace(Maint& m, const std::string& text, int row, const InPlaceColours& colours);
// Edits `field` after `prompt` on the bottom row, centred; the row comes
// back as it was.
EditResult PromptLine(Maint& m, const std::string& prompt, const std::string& field);

// ---- the commands ----
void EditTagline(Maint& m);
void InsertTagline(Maint& m);
// Ctrl+P: the paste mode on for the rest of the run, and an insertion.
void PasteCommand(Maint& m);
void FindTagline(Maint& m, bool again);
// Asks for a name and creates the file; the name created, or empty when the
// user gave up.
std::string NewTagFile(Maint& m);
void ChangeTitle(Maint& m);
void DeleteWindowFile(Maint& m);

// ---- what they decide by ----
// The next tagline after `current` (wrapping, never `current` itself) that
// the search matches; 0 when none does.
int FindNextMatch(const TagWindow& w, int current, const SearchRules& rules);
// Whether NAME.TAG may be created: 1 to 8 characters before ".TAG", none a
// control character, a blank, a dot or one of " / \ : [ ] * + , ; < = > ? |.
bool ValidTagFileName(const std::string& name);
// The first line of a new tag file.
std::string CreationLine(const std::string& name, const DateTime& at);

}  // namespace ql3
