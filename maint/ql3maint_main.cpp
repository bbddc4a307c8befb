#include "ql3maint_main.h"

#include <cstdio>

namespace ql3 {
int MaintMain(int, char**) {
  std::fputs("ql3maint: this program is not part of this build yet.\n", stderr);
  return 1;
}
}  // namespace ql3
