// File names in the fixed text fields of QL30.CFG: LastTagFile holds 12
// characters, FrameFileName and TuneFileName a base name of 8 that the
// selector completes with the tag directory and ".FRM" or ".TUN". A name
// that does not fit is used for the run but not recorded.
#pragma once

#include <optional>
#include <string>

namespace ql3 {

// Whether a name read from the configuration is a name inside its
// directory, as it must be: no "/" or "\\" and no "..", so that a damaged
// or hostile QL30.CFG never opens, nor saves over, a file elsewhere.
bool IsPlainFileName(const std::string& name);

// The message for a name that is not: " NAME is not a file name - " + `then`
// + " ", the name shown cut to fit the message row.
std::string RefusedNameText(const std::string& name, const std::string& then);

// Whether `name` can be kept in a field `width` wide and read back as
// itself (the reader drops trailing blanks).
bool FitsConfigField(const std::string& name, size_t width);

// The base name to record for the file at `path` of `dir` (which ends in
// "/"): the name without directory and last extension, in code page 437
// characters, when it fits `width` and dir + base + `ext` finds this same
// file again; nothing otherwise.
std::optional<std::string> RecordableBaseName(const std::string& path, const std::string& dir,
                                              const std::string& ext, size_t width);

}  // namespace ql3
