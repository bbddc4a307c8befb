// The real-mode memory image: private and zeroed, or a file mapped shared
// so that a cooperating reader (or a test playing one) sees the same bytes.
#include "dosmem.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ql3 {

namespace {
uint8_t* MapPrivate() {
  void* p = mmap(nullptr, DosMemory::kSize, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
}
}  // namespace

DosMemory::DosMemory() {
  const char* path = std::getenv("QL3_DOSMEM");
  if (path != nullptr && *path != '\0' && MapFile(path)) return;
  base_ = MapPrivate();
  if (base_ != nullptr) {
    size_ = kSize;
    mapped_ = true;
  }
}

DosMemory::~DosMemory() {
  if (mapped_) munmap(base_, size_);
}

// The image's space is reserved on disk before it is mapped: a sparse
// file on a full disk would end the program with SIGBUS at its first write.
// A file shorter than the image is extended with zeros; a longer one keeps
// its tail unmapped. On failure the reason is kept for MapProblem.
bool DosMemory::MapFile(const std::string& path) {
  struct stat before {};
  const bool existed = stat(path.c_str(), &before) == 0;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Refuse(errno);
  struct stat st {};
  int err = fstat(fd, &st) != 0 ? errno : (S_ISREG(st.st_mode) ? 0 : EINVAL);
  if (err == 0) err = posix_fallocate(fd, 0, off_t(kSize));
  void* p = err == 0 ? mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
  if (err == 0 && p == MAP_FAILED) err = errno;
  close(fd);
  if (err != 0) {
    if (!existed) unlink(path.c_str());
    return Refuse(err);
  }
  if (mapped_) munmap(base_, size_);
  base_ = static_cast<uint8_t*>(p);
  size_ = kSize;
  mapped_ = true;
  shared_ = true;
  problem_.clear();
  return true;
}

bool DosMemory::Refuse(int err) {
  problem_ = std::strerror(err);
  return false;
}

bool DosMemory::InRange(uint32_t addr, size_t len) const {
  return base_ != nullptr && addr <= size_ && len <= size_ - addr;
}

bool DosMemory::Read(uint32_t addr, void* dst, size_t len) const {
  if (!InRange(addr, len)) return false;
  if (len > 0) std::memcpy(dst, base_ + addr, len);
  return true;
}

bool DosMemory::Write(uint32_t addr, const void* src, size_t len) {
  if (!InRange(addr, len)) return false;
  if (len > 0) std::memcpy(base_ + addr, src, len);
  return true;
}

uint8_t DosMemory::Byte(uint32_t addr) const {
  uint8_t v = 0;
  Read(addr, &v, 1);
  return v;
}

bool DosMemory::SetByte(uint32_t addr, uint8_t v) { return Write(addr, &v, 1); }

uint16_t DosMemory::Word(uint32_t addr) const {
  uint8_t b[2] = {0, 0};
  if (!Read(addr, b, 2)) return 0;
  return uint16_t(b[0] | (b[1] << 8));
}

bool DosMemory::SetWord(uint32_t addr, uint16_t v) {
  uint8_t b[2] = {uint8_t(v & 0xFF), uint8_t(v >> 8)};
  return Write(addr, b, 2);
}

}  // namespace ql3
