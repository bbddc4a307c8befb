// GETTUNEF: the next tune file of the tag directory.
#include "gettunef.h"

#include "strutil.h"
#include "sysfile.h"

namespace ql3 {

std::string GETTUNEF(TuneFileList& list, const std::string& dir) {
  if (!list.listed) {
    list.listed = true;
    list.names = ListMatches(dir + "*.TUN");
    list.none = list.names.empty();
    list.position = 0;
  }
  if (list.none) return std::string();
  list.position = list.position % list.names.size() + 1;
  return dir + TrimRight(list.names[list.position - 1]);
}

}  // namespace ql3
