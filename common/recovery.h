// Recovery copies: where edits go that could not be saved over their file
// (the run was ended from outside, or the user left after a failed save).
// A copy lies beside the file under the file's name with ".unsaved" added,
// and never replaces an older copy: the second is NAME.unsaved.2, the
// third NAME.unsaved.3, and so on, so no set of edits is ever lost. The
// user merges or deletes them; the next open of the file says how many
// there are.
#pragma once

#include <string>
#include <string_view>

#include "safefile.h"

namespace ql3 {

inline constexpr char kRecoverySuffix[] = ".unsaved";

// The first recovery copy's name: the path with ".unsaved" added.
inline std::string RecoveryCopyName(const std::string& path) { return path + kRecoverySuffix; }

// How many recovery copies of the file at `path` lie beside it.
int CountRecoveryCopies(const std::string& path);

struct KeptCopy {
  FileResult result;
  std::string path;  // where the copy was written
};

// Writes `bytes` as a new recovery copy of the file at `path`, after the
// copies already there, in the file's mode. When the file's directory
// refuses it (full, read-only), the copy goes to the temporary directory
// ($TMPDIR, else /tmp) under the same kind of name; `path` in the result
// says where it went. The result fails only when both refuse.
KeptCopy KeepRecoveryCopy(const std::string& path, std::string_view bytes);

// What opening a file with recovery copies says: "" when there are none,
// " Unsaved edits were kept in NAME.unsaved " for one and
// " Unsaved edits were kept in 3 copies: NAME.unsaved* " for more, with
// `shownCopyName` (the first copy's name as the message shows it) for
// NAME.unsaved.
std::string RecoveryNotice(const std::string& path, const std::string& shownCopyName);

}  // namespace ql3
