// The tag-file list: choosing another tag file by its title.
#include "selector.h"

namespace ql3 {

void ShowTagFileList(Selector&) {}

void OpenListedFile(Selector&) {}

void LeaveFileList(Selector& s) { s.fileListShown = false; }

}  // namespace ql3
