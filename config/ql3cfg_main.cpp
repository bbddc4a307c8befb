#include "ql3cfg_main.h"

#include <cstdio>

namespace ql3 {
int ConfigMain(int, char**) {
  std::fputs("ql3cfg: this program is not part of this build yet.\n", stderr);
  return 1;
}
}  // namespace ql3
