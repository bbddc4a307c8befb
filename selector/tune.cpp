// The tune player.
#include "selector.h"

namespace ql3 {

void PlayTune(Selector&) {
  // The tune player is not part of this build: delivery goes on silently.
}

}  // namespace ql3

namespace ql3 {

void ChooseTuneFile(Selector&) {}

}  // namespace ql3
