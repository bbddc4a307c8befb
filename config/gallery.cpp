// The galleries: ready-made colour sets in small files, listed in the
// set's own colours and loaded into the set being edited.
#include "crayola.h"
#include "ql3cfg.h"

namespace ql3 {

std::string GalleryPattern(const std::string& home, int adapter) {
  return home + "???SET" + std::to_string(adapter) + ".*";
}

bool Gallery(CfgProgram&, SetWork&) { return false; }

}  // namespace ql3
