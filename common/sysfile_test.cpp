/*
 * Exercises the host file services against real files in a temporary directory that each test
 * creates: case-insensitive lookup, the 8.3 name check, wildcard matching, listings and counts,
 * lengths and read-only state, rename and delete, whole-file replacement, error messages, and
 * 1-based byte access. Most tests create an entry under one spelling and reach it through another,
 * so each call is checked to go through the case-folding lookup. The tests share no state; each
 * builds its own TempDir.
 */
#include "sysfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fatal.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

using testing::TempDir;

// Counts every entry, dot-files included, so a scratch file left behind by a write would change
// the total.
size_t EntriesIn(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(SysFile, ResolvePathIgnoresCase) {
  TempDir t;
  std::string cfg = t.Write("ql30.cfg", "x");
  t.Mkdir("Tags");
  t.Write("Tags/fun.TAG", "y");
  EXPECT_EQ(ResolvePath(t.Path("QL30.CFG")), cfg);
  EXPECT_EQ(ResolvePath(t.Path("ql30.cfg")), cfg);
  EXPECT_EQ(ResolvePath(t.Path("TAGS/FUN.TAG")), t.Path("Tags/fun.TAG"));
  // The trailing slash survives while the directory part is matched in another case.
  EXPECT_EQ(ResolvePath(t.Path("TAGS/")), t.Path("Tags/"));
  EXPECT_EQ(ResolvePath(t.Path("NONE.TAG")), t.Path("NONE.TAG"));
  // A new file lands in the existing directory, under the name given.
  EXPECT_EQ(ResolvePath(t.Path("TAGS/NEW.TAG")), t.Path("Tags/NEW.TAG"));
}

TEST(SysFile, ShortNames) {
  struct Case {
    const char* name;
    bool shortName;
  } cases[] = {
      {"FUN.TAG", true}, {"fun.tag", true}, {"ABCDEFGH.IJK", true}, {"NOEXT", true},
      {"A.B", true},     {"ABCDEFGHI", false}, {"A.BCDE", false},  {"A.B.C", false},
      {".hidden", false}, {"NAME.", false},   {"MY FILE", false}, {"A+B", false},
      {"", false},
  };
  // The rejected names cover a nine-letter base, a four-letter extension, two dots, a dot-file, an
  // empty extension, a blank, a "+" and the empty name; each failure message names its input.
  for (const auto& c : cases) EXPECT_EQ(IsShortName(c.name), c.shortName) << c.name;
}

TEST(SysFile, WildcardsFollowTheOldRules) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"FUN.TAG", "*.TAG", true},      {"fun.tag", "*.TAG", true},
      {"FUN.BAG", "*.TAG", false},     {"FUN", "*.*", true},
      {"FUN.TAG", "*.*", true},        {"FUN", "FUN.*", true},
      {"FUN.TAG", "FUN.*", true},      {"FUN.TAG", "FUN", false},
      {"FUN", "*", true},              {"FUN.TAG", "*", false},
      {"ABCSET5.GAL", "???SET5.*", true}, {"XYZSET5", "???SET5.*", true},
      {"ABSET5.GAL", "???SET5.*", false}, {"ABCSET7.GAL", "???SET5.*", false},
      {"ABCDSET5.GAL", "???SET5.*", false},
      {"A.TA", "*.TA?", true},         {"A.TAG", "*.TA?", true},
      {"A.TA", "*.TAG", false},        {"AXYZ.TAG", "A*B.TAG", true},
      {"FUNNY.TAG", "FUN.TAG", false},
      // Names that are no 8.3 names match by base and last extension.
      {"LONGNAME1.TAG", "*.TAG", true},   {"programming.tag", "*.TAG", true},
      {"my frame.frm", "*.FRM", true},    {"x.y.tag", "*.TAG", true},
      {"x.tag.bak", "*.TAG", false},      {"christmas.tun", "CHRIST*.TUN", true},
      {"programming.tags", "*.TAG", false}, {"programming.tag", "*.TA?", true},
      {"ünïcode.tag", "*.TAG", true},     {"ünïcödé-long.tag", "*.TAG", true},
      // Dot-files stay hidden.
      {".hidden.tag", "*.TAG", false},    {".TAG", "*.TAG", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
  }
}

TEST(SysFile, ListingsAreFilesInDirectoryOrder) {
  TempDir t;
  for (const char* n : {"c.Tag", "b.tag", "A.TAG", "long-name-file.tag", "x.txt", "B.BAG", ".hid.tag"})
    t.Write(n, "");
  // A directory and a FIFO named like tag files must stay out of listings and counts, which take
  // only regular files.
  t.Mkdir("D.TAG");
  mkfifo(t.Path("F.TAG").c_str(), 0600);
  // The order is by name with case ignored (A, b, c, long-name-file); the dot-file, x.txt and
  // B.BAG are left out.
  std::vector<std::string> want = {"A.TAG", "b.tag", "c.Tag", "long-name-file.tag"};
  EXPECT_EQ(ListMatches(t.Path("*.TAG")), want);
  EXPECT_EQ(CountMatches(t.Path("*.TAG")), 4);
  // "B.*" counts both b.tag and B.BAG, letters folded.
  EXPECT_EQ(CountMatches(t.Path("B.*")), 2);
  EXPECT_EQ(CountMatches(t.Path("*.XYZ")), 0);
  // A directory that does not exist gives a count of zero rather than an error.
  EXPECT_EQ(CountMatches(t.Path("NODIR/*.TAG")), 0);
  // Exists counts directories, with or without wildcards.
  EXPECT_TRUE(Exists(t.Path("D.TAG")));
  EXPECT_TRUE(Exists(t.Path("d.*")));
  EXPECT_TRUE(Exists(t.Path("X.TXT")));
  EXPECT_TRUE(Exists(t.Dir()));
  EXPECT_FALSE(Exists(t.Path("*.XYZ")));
  EXPECT_FALSE(Exists(t.Path("NONE")));
  // The empty name matches nothing.
  EXPECT_FALSE(Exists(""));
}

TEST(SysFile, LengthAndReadOnly) {
  TempDir t;
  t.Write("empty.tag", "");
  std::string f = t.Write("five.tag", "12345");
  t.Mkdir("DIR");
  EXPECT_EQ(FileLength(t.Path("FIVE.TAG")), 5);
  EXPECT_EQ(FileLength(t.Path("EMPTY.TAG")), 0);
  EXPECT_EQ(FileLength(t.Path("NONE.TAG")), -1);
  // A directory reports -1, as a missing file does.
  EXPECT_EQ(FileLength(t.Path("DIR")), -1);

  EXPECT_FALSE(IsReadOnly(t.Path("FIVE.TAG")));
  // Once no one may write the file, IsReadOnly turns true while its length stays readable.
  chmod(f.c_str(), 0444);
  EXPECT_TRUE(IsReadOnly(t.Path("FIVE.TAG")));
  EXPECT_EQ(FileLength(t.Path("FIVE.TAG")), 5);  // read-only files count
  EXPECT_FALSE(IsReadOnly(t.Path("NONE.TAG")));
}

TEST(SysFile, DeleteAndRename) {
  TempDir t;
  t.Write("fun.tag", "taglines");
  t.Write("OLD.BAG", "older");
  t.Mkdir("sub");
  EXPECT_TRUE(RenameFile(t.Path("FUN.TAG"), t.Path("FUN.BAG")));
  EXPECT_EQ(FileLength(t.Path("FUN.BAG")), 8);
  EXPECT_EQ(FileLength(t.Path("FUN.TAG")), -1);
  // Renaming onto another existing file is refused and changes nothing.
  EXPECT_FALSE(RenameFile(t.Path("FUN.BAG"), t.Path("old.bag")));
  // The refused rename leaves OLD.BAG with its 5 bytes.
  EXPECT_EQ(FileLength(t.Path("OLD.BAG")), 5);
  EXPECT_FALSE(RenameFile(t.Path("NONE.TAG"), t.Path("X.TAG")));
  // Moving into another directory, spelt in another case.
  EXPECT_TRUE(RenameFile(t.Path("FUN.BAG"), t.Path("SUB/FUN.BAG")));
  // The file lands in the existing "sub" directory although "SUB" was given.
  EXPECT_TRUE(std::filesystem::exists(t.Path("sub/FUN.BAG")));

  EXPECT_TRUE(DeleteFile(t.Path("old.BAG")));
  EXPECT_FALSE(Exists(t.Path("OLD.BAG")));
  // A second delete fails because nothing matches any more.
  EXPECT_FALSE(DeleteFile(t.Path("OLD.BAG")));
}

TEST(SysFile, WholeFileWritesReplaceTheExistingFile) {
  TempDir t;
  std::string cfg = t.Write("ql30.cfg", "old contents");
  chmod(cfg.c_str(), 0640);
  // The bytes hold a NUL, a CR LF and 0xFF, to show that nothing is translated on the way to disk.
  std::string bytes("a\0b\r\n\xFF", 6);
  WriteWholeFile(t.Path("QL30.CFG"), bytes);
  EXPECT_EQ(ReadFileBytes(cfg), bytes);
  EXPECT_EQ(EntriesIn(t.Dir()), 1u);  // no second spelling, no scratch file left
  struct stat st {};
  stat(cfg.c_str(), &st);
  // The replacement keeps the old file's permission bits 0640 instead of taking fresh defaults.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  WriteWholeFile(t.Path("NEW.TAG"), "");
  // Writing empty bytes still creates a zero-length file.
  EXPECT_EQ(FileLength(t.Path("NEW.TAG")), 0);
}

TEST(SysFile, FailedWritesReportTheFileAndTheReason) {
  TempDir t;
  std::string name = t.Path("NODIR/QL30.CFG");
  try {
    WriteWholeFile(name, "x");
    FAIL() << "no error";
  } catch (const FatalError& e) {
    // NODIR does not exist, so the write cannot be placed; the message gives the path, the host's
    // reason and that the file is unchanged.
    EXPECT_EQ(std::string(e.what()),
              "Cannot write " + name + ": No such file or directory - QL30.CFG is unchanged");
  }
  std::string error;
  EXPECT_FALSE(TryWriteWholeFile(name, "x", &error));
  EXPECT_NE(error.find(name), std::string::npos);
  // WriteBytesAt does not create a missing file, so it throws.
  EXPECT_THROW(WriteBytesAt(t.Path("NONE.CFG"), 1, "x"), FatalError);
  EXPECT_THROW(AppendToFile(name, "x"), FatalError);
}

TEST(SysFile, ByteAccessAtOneBasedPositions) {
  TempDir t;
  t.Write("ql30.cfg", "0123456789");
  EXPECT_EQ(ReadBytesAt(t.Path("QL30.CFG"), 1, 3), "012");
  // Positions are 1-based: position 8 starts at zero-based offset 7, giving "789".
  EXPECT_EQ(ReadBytesAt(t.Path("QL30.CFG"), 8, 3), "789");
  EXPECT_EQ(ReadBytesAt(t.Path("QL30.CFG"), 9, 3), std::nullopt);  // short read
  EXPECT_EQ(ReadBytesAt(t.Path("QL30.CFG"), 0, 1), std::nullopt);
  EXPECT_EQ(ReadBytesAt(t.Path("NONE.CFG"), 1, 1), std::nullopt);
  WriteBytesAt(t.Path("QL30.CFG"), 4, "abc");
  // Writing two bytes at position 10 of a 10-byte file overwrites the last byte and extends the
  // file to 11 bytes.
  WriteBytesAt(t.Path("QL30.CFG"), 10, "XY");
  EXPECT_EQ(ReadFileBytes(t.Path("ql30.cfg")), "012abc678XY");
  EXPECT_EQ(ReadFileBytes(t.Path("NONE.CFG")), std::nullopt);
  // A directory cannot be read as a data file.
  EXPECT_EQ(ReadFileBytes(t.Dir()), std::nullopt);
}

TEST(SysFile, AppendAndReadLines) {
  TempDir t;
  std::string keeper = t.Path("KEEPER.TAG");
  // The first append creates KEEPER.TAG.
  AppendToFile(keeper, "%Title\r\n");
  AppendToFile(keeper, "one\r\ntwo\n\r\nthree\rlast");
  // The ends split as CR LF, LF, CR LF (giving the empty line), CR, and a last line with no end at
  // all.
  std::vector<std::string> want = {"%Title", "one", "two", "", "three", "last"};
  EXPECT_EQ(ReadLines(keeper), want);
  t.Write("e.tag", "");
  // An empty file gives no lines, not one empty line.
  EXPECT_EQ(ReadLines(t.Path("E.TAG")), std::vector<std::string>{});
  EXPECT_EQ(ReadLines(t.Path("NONE.TAG")), std::nullopt);
}

}  // namespace
}  // namespace ql3
