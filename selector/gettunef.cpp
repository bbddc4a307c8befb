// GETTUNEF: the next tune file of the tag directory.
#include "gettunef.h"

namespace ql3 {

std::string GETTUNEF(FileCycle& list, const std::string& dir) {
  return NextFile(list, dir, "*.TUN");
}

}  // namespace ql3
