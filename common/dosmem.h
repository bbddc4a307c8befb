// The real-mode memory image that the selector shares with a resident mail
// reader. Addresses are segment * 16 + offset. The BIOS inter-application
// communication area lives at 0040:00F0 (absolute 0x4F0), 16 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ql3 {

class DosMemory {
 public:
  static constexpr uint32_t kSize = 0x100000;  // 1 MiB real-mode space
  static constexpr uint32_t kCommArea = 0x4F0;

  // Maps the file named by QL3_DOSMEM shared when set, else a private zeroed image.
  DosMemory();
  ~DosMemory();
  DosMemory(const DosMemory&) = delete;
  DosMemory& operator=(const DosMemory&) = delete;

  // Maps `path` shared (created and sized when missing, its space reserved
  // first); false on failure, the image then stays as it was.
  bool MapFile(const std::string& path);
  // Why the last MapFile failed (the system's reason); empty when it did
  // not. A program says so once and uses the reply file.
  const std::string& MapProblem() const { return problem_; }
  bool Shared() const { return shared_; }

  static uint32_t Linear(uint16_t seg, uint16_t off) { return uint32_t(seg) * 16u + off; }
  // Every access is bounds-checked: false (and nothing read or written)
  // when any byte of the range lies outside the image.
  bool InRange(uint32_t addr, size_t len) const;
  bool Read(uint32_t addr, void* dst, size_t len) const;
  bool Write(uint32_t addr, const void* src, size_t len);
  uint8_t Byte(uint32_t addr) const;  // 0 outside
  bool SetByte(uint32_t addr, uint8_t v);
  uint16_t Word(uint32_t addr) const;  // little-endian; 0 outside
  bool SetWord(uint32_t addr, uint16_t v);

 private:
  uint8_t* base_ = nullptr;
  size_t size_ = 0;
  bool shared_ = false;
  bool mapped_ = false;
  std::string problem_;

  bool Refuse(int err);
};

}  // namespace ql3
