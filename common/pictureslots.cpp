// PictureSlots: filling slots from a file's bytes.
#include "pictureslots.h"

#include <algorithm>

namespace ql3 {

void PictureSlots::Fill(int first, std::string_view bytes) {
  for (int s = first; s <= Count() && !bytes.empty(); ++s) {
    size_t n = std::min(bytes.size(), kScreenPictureBytes);
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes.data()), n, (*this)[s].begin());
    bytes.remove_prefix(n);
  }
}

}  // namespace ql3
