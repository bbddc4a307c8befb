// The hand-over through the reader's interface block: whatever the memory
// holds, handing a tagline over changes nothing but the 50-byte buffer the
// block names and the "QL" word, and puts the tagline there.
#include <cstring>
#include <string>
#include <vector>

#include "dosmem.h"
#include "fuzz_support.h"
#include "selector.h"

namespace {

using ql3::DosMemory;
using ql3::fuzz::Check;

// Copies the next `n` input bytes to `addr` (as far as both reach).
void Place(DosMemory& mem, uint32_t addr, const uint8_t*& data, size_t& size, size_t n) {
  n = std::min(n, size);
  for (size_t i = 0; i < n; ++i) mem.SetByte(addr + uint32_t(i), data[i]);
  data += n;
  size -= n;
}

}  // namespace

// 16 bytes of the communication area, 0x80 bytes at the block's segment,
// 0x400 at the second segment it names, then the tagline.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DosMemory mem;  // private and zeroed: QL3_DOSMEM is not set here
  static std::vector<uint8_t> before(DosMemory::kSize), after(DosMemory::kSize);
  static const std::vector<uint8_t> zero(DosMemory::kSize, 0);
  mem.Write(0, zero.data(), zero.size());

  Place(mem, DosMemory::kCommArea, data, size, 16);
  const uint16_t segS = mem.Word(DosMemory::kCommArea + 2);
  Place(mem, DosMemory::Linear(segS, 0), data, size, 0x80);
  const uint16_t segT = mem.Word(DosMemory::Linear(segS, 2));
  Place(mem, DosMemory::Linear(segT, 0), data, size, 0x400);
  const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 50));

  ql3::ReaderBlock block = ql3::FindReaderBlock(mem);
  if (block.mode <= 0) return 0;
  mem.Read(0, before.data(), before.size());
  ql3::HandToBlock(mem, block, text);
  mem.Read(0, after.data(), after.size());

  // Where the block says the buffer is, read before the hand-over.
  auto word = [](const std::vector<uint8_t>& m, uint32_t a) -> uint32_t {
    return a + 1 < m.size() ? uint32_t(m[a] | (m[a + 1] << 8)) : 0;
  };
  const uint32_t qlWord = DosMemory::Linear(block.segS, 0x3E);
  const bool hasBuffer = word(before, DosMemory::Linear(block.segT, 0x3E8)) == 50;
  uint16_t bufSeg = uint16_t(word(before, DosMemory::Linear(block.segT, 0x3E4)));
  if (bufSeg == 0) bufSeg = block.segT;
  const uint32_t buf =
      DosMemory::Linear(bufSeg, uint16_t(word(before, DosMemory::Linear(block.segT, 0x3E6))));
  constexpr uint32_t kPage = 4096;
  for (uint32_t a = 0; a < DosMemory::kSize; ++a) {
    if (a % kPage == 0 && std::memcmp(&before[a], &after[a], kPage) == 0) {
      a += kPage - 1;
      continue;
    }
    if (before[a] == after[a]) continue;
    bool inBuffer = hasBuffer && a >= buf && a < buf + 50;
    bool inWord = a == qlWord || a == qlWord + 1;
    Check(inBuffer || inWord, "a byte outside the buffer and the QL word changed",
          std::to_string(a));
  }
  if (qlWord + 1 < DosMemory::kSize)
    Check(after[qlWord] == 'Q' && after[qlWord + 1] == 'L', "no QL word");
  // The QL word is set last: where the buffer covers it, the word wins.
  if (hasBuffer && buf + 50 <= DosMemory::kSize) {
    std::string padded = text;
    padded.resize(50, ' ');
    for (uint32_t i = 0; i < 50; ++i) {
      if (buf + i == qlWord || buf + i == qlWord + 1) continue;
      Check(after[buf + i] == uint8_t(padded[i]), "the buffer does not hold the tagline");
    }
  }
  return 0;
}
