// The browse screen's smaller commands: letter jump, colour sets, screen
// size, random pick, Gruvo and the diagnostic panel.
#include "selector.h"

namespace ql3 {

bool ScrollBarClick(Selector&, int, int) { return false; }
bool FileListLetterJump(Selector&, int) { return false; }
void LetterJump(Selector&, int) {}
void DiagnosticPanel(Selector&) {}
bool ColourSetKey(Selector&, int) { return false; }
void ScreenSize(Selector&) {}
bool RandomPick(Selector&) { return false; }
void Gruvo(Selector&) {}

}  // namespace ql3
