/*
 * Checks the memory image: a private one is zeroed and refuses any access that touches a byte past
 * kSize, and a mapped file is shared between two DosMemory objects and grown to kSize with its own
 * bytes kept. The QL3_DOSMEM variable picks the file when a DosMemory is built. When the file's
 * space cannot be reserved, the constructor falls back to the private image and removes the file
 * it created. Each test that sets the variable unsets it before ending, so later objects in the
 * process map privately.
 */
#include "dosmem.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "file_limit.h"

namespace ql3 {
namespace {

// A name under the test temporary directory with the process id appended, so runs in separate
// processes do not share a file.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/" + name + std::to_string(getpid());
}

TEST(DosMemoryTest, PrivateImageIsZeroedAndBoundsChecked) {
  DosMemory mem;
  EXPECT_FALSE(mem.Shared());
  EXPECT_EQ(mem.Word(DosMemory::kCommArea), 0);
  // 0040:00F0 is 0x40 * 16 + 0xF0 = 0x4F0, the comm area, and the low byte 0x44 is stored first.
  EXPECT_TRUE(mem.SetWord(DosMemory::Linear(0x0040, 0x00F0), 0x3244));
  EXPECT_EQ(mem.Byte(0x4F0), 0x44);
  EXPECT_EQ(mem.Byte(0x4F1), 0x32);
  EXPECT_TRUE(mem.SetByte(DosMemory::kSize - 1, 9));
  EXPECT_EQ(mem.Byte(DosMemory::kSize - 1), 9);
  // Any byte outside the image makes the whole access fail.
  EXPECT_FALSE(mem.SetWord(DosMemory::kSize - 1, 0xFFFF));
  EXPECT_EQ(mem.Byte(DosMemory::kSize - 1), 9);
  // A word at kSize - 1 needs bytes kSize - 1 and kSize; the second lies outside, so the read
  // fails and gives 0 even though the first byte holds 9.
  EXPECT_EQ(mem.Word(DosMemory::kSize - 1), 0);
  EXPECT_EQ(mem.Byte(DosMemory::kSize), 0);
  EXPECT_FALSE(mem.SetByte(0xFFFFFFFFu, 1));
  char buf[8] = {};
  EXPECT_FALSE(mem.Read(DosMemory::kSize - 4, buf, 8));
  // A length of size_t(-1) is larger than size_ - addr, so InRange refuses it without ever
  // computing addr + len.
  EXPECT_FALSE(mem.Read(4, buf, size_t(-1)));
  EXPECT_TRUE(mem.Read(DosMemory::kSize - 8, buf, 8));
  // A zero-length access exactly at the end is in range; one byte past the end is not.
  EXPECT_TRUE(mem.InRange(DosMemory::kSize, 0));
  EXPECT_FALSE(mem.InRange(DosMemory::kSize + 1, 0));
  // Linear does not wrap at 1 MiB: FFFF:0010 gives exactly kSize, just outside the image.
  EXPECT_EQ(DosMemory::Linear(0xFFFF, 0x0010), 0x100000u);
}

TEST(DosMemoryTest, AFileIsMappedSharedAndGrownToOneMegabyte) {
  std::string path = TempPath("dosmem");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("QL", f);
  std::fclose(f);
  DosMemory reader, selector;
  ASSERT_TRUE(reader.MapFile(path));
  ASSERT_TRUE(selector.MapFile(path));
  EXPECT_TRUE(selector.Shared());
  EXPECT_EQ(selector.Word(0), 0x4C51);  // the file's bytes are kept
  reader.SetWord(0x4F0, 0x3244);
  EXPECT_EQ(selector.Word(0x4F0), 0x3244);
  selector.Write(0x9000, "tagline", 7);
  char back[8] = {};
  ASSERT_TRUE(reader.Read(0x9000, back, 7));
  EXPECT_STREQ(back, "tagline");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, off_t(DosMemory::kSize));
  // open fails because the directory does not exist, so nothing is mapped and reader keeps its
  // earlier shared mapping.
  EXPECT_FALSE(reader.MapFile("/nonexistent-dir/x"));
  EXPECT_TRUE(reader.Shared());  // a failed map keeps the old image
  EXPECT_EQ(reader.MapProblem(), "No such file or directory");
  std::remove(path.c_str());
}

TEST(DosMemoryTest, NoRoomForTheImageMeansThePrivateImage) {
  std::string path = TempPath("dosmem-full");
  setenv("QL3_DOSMEM", path.c_str(), 1);
  {
    // With the reservation refused, MapFile records the reason and unlinks the file, since it did
    // not exist before; the constructor then maps privately.
    testing::FileSizeLimit full(4096);  // the image cannot be reserved
    DosMemory mem;
    EXPECT_FALSE(mem.Shared());
    EXPECT_EQ(mem.MapProblem(), "File too large");
    EXPECT_TRUE(mem.SetByte(0x4F0, 'X'));  // usable all the same, no SIGBUS
  }
  unsetenv("QL3_DOSMEM");
  struct stat st {};
  EXPECT_NE(stat(path.c_str(), &st), 0);  // the file it made is gone again
}

TEST(DosMemoryTest, TheEnvironmentNamesTheSharedFile) {
  std::string path = TempPath("dosmem-env");
  setenv("QL3_DOSMEM", path.c_str(), 1);
  {
    // Both objects map the same file in their constructors, so a write through a is read back
    // through b.
    DosMemory a;
    DosMemory b;
    EXPECT_TRUE(a.Shared());
    a.SetByte(0x4F0, 'X');
    EXPECT_EQ(b.Byte(0x4F0), 'X');
  }
  unsetenv("QL3_DOSMEM");
  // With the variable unset, the constructor maps a fresh anonymous image, so the byte that a
  // wrote is absent.
  DosMemory c;
  EXPECT_FALSE(c.Shared());
  EXPECT_EQ(c.Byte(0x4F0), 0);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace ql3
