#include "ql3_main.h"

#include <cstdio>

namespace ql3 {
int SelectorMain(int, char**) {
  std::fputs("ql3: the selector is not part of this build yet.\n", stderr);
  return 1;
}
}  // namespace ql3
