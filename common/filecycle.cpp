// Stepping through the files of a directory that match a pattern.
#include "filecycle.h"

#include "strutil.h"
#include "sysfile.h"

namespace ql3 {

std::string NextFile(FileCycle& cycle, const std::string& directory, const std::string& pattern) {
  if (!cycle.listed) {
    cycle.listed = true;
    cycle.names = ListMatches(directory + pattern);
    cycle.position = 0;
  }
  if (cycle.names.empty()) return "";
  cycle.position = cycle.position % cycle.names.size() + 1;
  return directory + TrimRight(cycle.names[cycle.position - 1]);
}

}  // namespace ql3
