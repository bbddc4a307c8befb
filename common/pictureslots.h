// Full-screen pictures held in memory: slots of 80 x 25 cells of
// {character, attribute}, shown by copying one over the whole screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console.h"

namespace ql3 {

inline constexpr size_t kScreenPictureBytes = 4000;
using ScreenPicture = std::array<uint8_t, kScreenPictureBytes>;

class PictureSlots {
 public:
  explicit PictureSlots(int count) : slots_(size_t(count)), spare_(size_t(count)) {}
  int Count() const { return int(slots_.size()); }
  // Slots are numbered from 1.
  ScreenPicture& operator[](int slot) { return slots_.at(size_t(slot - 1)); }
  const ScreenPicture& operator[](int slot) const { return slots_.at(size_t(slot - 1)); }
  // Fills slots from `first` on with the 4000-byte pictures of `bytes`.
  void Fill(int first, std::string_view bytes);
  // The blank row a picture leaves out in a terminal of 24 rows.
  void SetSpareRow(int slot, int row) { spare_.at(size_t(slot - 1)) = row; }
  // Copies the slot over rows 1-25, columns 1-80; its spare row is the
  // console's from now on.
  void Show(Console& con, int slot) const {
    con.ShowImage((*this)[slot].data());
    con.SetSpareRow(spare_.at(size_t(slot - 1)));
  }

 private:
  std::vector<ScreenPicture> slots_;
  std::vector<int> spare_;
};

}  // namespace ql3
