/*
 * Tests ReadTagLine on files written into a temporary directory. It covers how lines split at each
 * line-end style and which end is noted, lines across the 4096-byte buffer boundary, overlong
 * lines, per-file encoding, and what a missing file, a FIFO or a file that changes length while
 * being read does. ReadAll gathers every text and end flag up to the call that sets -1, so each
 * expected list ends with the tail. Most tests use their own LineReader; the last checks the
 * process-wide one.
 */
#include "tagline_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "temp_dir.h"

namespace ql3 {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::pair<std::string, int>>;  // text, end flag

class LineReaderTest : public ::testing::Test {
 protected:
  // Written in binary, so line ends and Ctrl-Z stay exactly as given.
  std::string File(const std::string& bytes, const std::string& name = "T.TAG") {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Every call up to and including the one that sets the end flag.
  static Lines ReadAll(LineReader& reader, const std::string& path) {
    Lines lines;
    int eof = 0;
    do {
      std::string line = ReadTagLine(reader, path, eof);
      lines.emplace_back(line, eof);
    } while (eof == 0 && lines.size() < 100000);
    return lines;
  }

  testing::TempDir tmp_;
  fs::path dir_{tmp_.Root()};
};

TEST_F(LineReaderTest, SplitsAtCrLfLfOrCrAndNotesTheFirstLineEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines expected;
    std::string lineEnd = "\r\n";
  };
  // A file that ends in a line end gives an empty tail at -1; one that does not gives its last
  // text as the tail.
  const Case cases[] = {
      {"CR LF lines", "one\r\ntwo\r\n", {{"one", 0}, {"two", 0}, {"", -1}}},
      {"empty lines", "\r\n\r\nx\r\n", {{"", 0}, {"", 0}, {"x", 0}, {"", -1}}},
      {"no CR at all: the tail", "hello", {{"hello", -1}}},
      {"tail after the last line end", "a\r\nbc", {{"a", 0}, {"bc", -1}}},
      {"Ctrl-Z at the very end", "a\r\nb\r\n\x1A", {{"a", 0}, {"b", 0}, {"", -1}}},
      {"only one Ctrl-Z dropped", "a\r\nb\x1A\x1A", {{"a", 0}, {"b\x1A", -1}}},
      {"Ctrl-Z inside a line is text", "a\x1A\r\n", {{"a\x1A", 0}, {"", -1}}},
      {"LF lines", "one\ntwo\n", {{"one", 0}, {"two", 0}, {"", -1}}, "\n"},
      {"CR lines keep every letter", "ab\rXcd\r", {{"ab", 0}, {"Xcd", 0}, {"", -1}}, "\r"},
      {"CR CR is an empty line", "a\r\rb\r", {{"a", 0}, {"", 0}, {"b", 0}, {"", -1}}, "\r"},
      {"LF CR is two line ends", "a\n\rb\n", {{"a", 0}, {"", 0}, {"b", 0}, {"", -1}}, "\n"},
      {"mixed: the first end counts", "a\nb\r\nc\r", {{"a", 0}, {"b", 0}, {"c", 0}, {"", -1}}, "\n"},
      {"LF tail", "%T\none\ntail", {{"%T", 0}, {"one", 0}, {"tail", -1}}, "\n"},
      {"CR as the last byte", "a\r", {{"a", 0}, {"", -1}}, "\r"},
      {"empty file", "", {{"", -1}}, ""},
  };
  for (const Case& c : cases) {
    LineReader reader;
    EXPECT_EQ(ReadAll(reader, File(c.bytes)), c.expected) << c.what;
    EXPECT_FALSE(reader.open) << c.what;
    // Cases that make a single call are not checked for a line end; the empty file and "hello"
    // read none.
    if (c.expected.size() > 1) {
      EXPECT_EQ(reader.lineEnd, c.lineEnd) << c.what;
    }
  }
}

TEST_F(LineReaderTest, LinesAcrossBufferBoundariesComeOutWhole) {
  // Lines of every length from 0 to 60, repeated well past several buffers.
  std::string bytes;
  Lines expected;
  for (int i = 0; i < 800; ++i) {
    // Lengths run i*7 mod 61, covering every length from 0 to 60, and 800 CR LF lines far exceed
    // 4096 bytes, so line ends fall at many offsets from each buffer's edge.
    std::string line(size_t(i * 7 % 61), char('a' + i % 26));
    bytes += line + "\r\n";
    expected.emplace_back(line, 0);
  }
  expected.emplace_back("", -1);
  LineReader reader;
  EXPECT_EQ(ReadAll(reader, File(bytes)), expected);
}

TEST_F(LineReaderTest, CrAtByte4096WithItsLfAtByte4097) {
  // 4095 x's fill positions 1..4095, so the CR is the buffer's last byte and its LF begins the
  // next buffer; crPending carries the question across.
  const std::string first(4095, 'x');  // its CR is byte 4096
  LineReader reader;
  EXPECT_EQ(ReadAll(reader, File(first + "\r\nnext\r\n")),
            (Lines{{first, 0}, {"next", 0}, {"", -1}}));
  // The same when the LF is the last byte of the file.
  EXPECT_EQ(ReadAll(reader, File(first + "\r\n")), (Lines{{first, 0}, {"", -1}}));
  // A line whose CR LF straddles the boundary the other way.
  const std::string other(4094, 'y');
  // With 4094 y's the whole CR LF sits at 4095 and 4096, so the buffer ends right after the LF.
  EXPECT_EQ(ReadAll(reader, File(other + "\r\n" + "z\r\n")),
            (Lines{{other, 0}, {"z", 0}, {"", -1}}));
}

TEST_F(LineReaderTest, LineEndsAtTheBufferBoundaryInEveryStyle) {
  // The line end is byte 4096 (a lone CR or LF, or the CR of CR LF), so the
  // next buffer starts right after it, or at the LF the CR is waiting for;
  // a lone CR there keeps the letter after it.
  const std::string first(4095, 'x');
  // For LF the next buffer starts at "Z"; for CR LF it starts at the LF that is skipped; for a
  // lone CR, "Z" must be kept, not skipped as if it were an LF.
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    LineReader reader;
    EXPECT_EQ(ReadAll(reader, File(first + end + "Zed" + end)), (Lines{{first, 0}, {"Zed", 0}, {"", -1}}))
        << int(end.back());
    EXPECT_EQ(reader.lineEnd, end);
    EXPECT_EQ(ReadAll(reader, File(first + end)), (Lines{{first, 0}, {"", -1}})) << int(end.back());
  }
}

TEST_F(LineReaderTest, AFileThatChangesWhileItIsReadIsReportedAsNotReadWhole) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += "tagline " + std::to_string(i) + "\r\n";
  // Shrinking to 100 bytes makes a later read come up short, and growing by 50 leaves the length
  // different at the end; either way error is set.
  for (const size_t newSize : {size_t(100), bytes.size() + 50}) {
    const std::string path = File(bytes);
    LineReader reader;
    int eof = 0;
    // The first call has already scanned the whole file for its encoding before its size changes.
    EXPECT_EQ(ReadTagLine(reader, path, eof), "tagline 0");
    fs::resize_file(path, newSize);
    while (eof == 0) ReadTagLine(reader, path, eof);
    EXPECT_NE(reader.error, 0) << newSize;
    EXPECT_FALSE(reader.open);
  }
  // A FIFO is refused, not waited on.
  const std::string fifo = (dir_ / "F.TAG").string();
  // The first call returns empty text with flag -1 instead of blocking on the FIFO.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  LineReader reader;
  int eof = 0;
  EXPECT_EQ(ReadTagLine(reader, fifo, eof), "");
  EXPECT_EQ(eof, -1);
  EXPECT_NE(reader.error, 0);
}

TEST_F(LineReaderTest, ANameIsLookedAtOnlyWhenNoFileIsOpen) {
  const std::string a = File("a1\r\na2\r\n", "A.TAG");
  const std::string b = File("b1\r\n", "B.TAG");
  LineReader reader;
  // eof starts at 7 to show that the first call sets it to 0.
  int eof = 7;
  EXPECT_EQ(ReadTagLine(reader, a, eof), "a1");
  EXPECT_EQ(eof, 0);
  // B's name is ignored while A is open, so A's second line comes back.
  EXPECT_EQ(ReadTagLine(reader, b, eof), "a2");  // still reading A
  EXPECT_EQ(ReadTagLine(reader, b, eof), "");
  EXPECT_EQ(eof, -1);
  EXPECT_FALSE(reader.open);
  EXPECT_EQ(ReadTagLine(reader, b, eof), "b1");  // reopened with the new name
  EXPECT_EQ(eof, 0);
  // An empty name ends reading at once and closes the file.
  EXPECT_EQ(ReadTagLine(reader, "", eof), "");
  EXPECT_EQ(eof, -1);
  EXPECT_FALSE(reader.open);
  // After the empty name closed it, A is opened again and read from its first line.
  EXPECT_EQ(ReadTagLine(reader, a, eof), "a1");  // a later call starts at the top
  EXPECT_EQ(ReadTagLine(reader, "", eof), "");
}

TEST_F(LineReaderTest, NamesMatchWithoutRegardToCaseAndAMissingFileEndsAtOnce) {
  LineReader reader;
  int eof = 0;
  File("fun\r\n", "fun.tag");
  // The file was written as fun.tag yet is found under FUN.TAG.
  EXPECT_EQ(ReadTagLine(reader, (dir_ / "FUN.TAG").string(), eof), "fun");
  EXPECT_EQ(ReadTagLine(reader, "", eof), "");
  EXPECT_EQ(ReadTagLine(reader, (dir_ / "NONE.TAG").string(), eof), "");
  EXPECT_EQ(eof, -1);
  // A missing file leaves ENOENT in error and no file open.
  EXPECT_EQ(reader.error, ENOENT);
  EXPECT_FALSE(reader.open);
}

TEST_F(LineReaderTest, AnOverlongLineIsHandedOutInPiecesWithoutLoss) {
  const std::string longLine(10000, 'L');
  LineReader reader;
  // 10000 bytes with no line end fill more than two buffers, so the line comes out in several
  // pieces that join back to the whole.
  const Lines lines = ReadAll(reader, File(longLine + "\r\nend\r\n"));
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  // The last two calls are "end" and the empty tail; every call before them is a piece.
  for (size_t i = 0; i + 2 < lines.size(); ++i) joined += lines[i].first;
  EXPECT_EQ(joined, longLine);
  EXPECT_EQ(lines[lines.size() - 2], (std::pair<std::string, int>{"end", 0}));
  EXPECT_EQ(lines.back(), (std::pair<std::string, int>{"", -1}));
}

TEST_F(LineReaderTest, DecidesTheEncodingPerFileAndDecodesEachLine) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines expected;
    bool utf8, bom;
    std::string raw2;  // the second line's own bytes
  };
  // raw2 is the second line's bytes as they stand in the file, before decoding.
  const Case cases[] = {
      {"code page 437", "%T\r\nCaf\x82\r\n", {{"%T", 0}, {"Caf\x82", 0}, {"", -1}}, false, false,
       "Caf\x82"},
      {"UTF-8", "%T\nCafé\n", {{"%T", 0}, {"Caf\x82", 0}, {"", -1}}, true, false, "Café"},
      {"UTF-8 with a mark, read without it", "\xEF\xBB\xBF%T\rCafé\r",
       {{"%T", 0}, {"Caf\x82", 0}, {"", -1}}, true, true, "Café"},
      {"invalid UTF-8 is code page 437", "%T\r\n\xC3\xA9 \x82\r\n",
       {{"%T", 0}, {"\xC3\xA9 \x82", 0}, {"", -1}}, false, false, "\xC3\xA9 \x82"},
      {"a mark alone", "\xEF\xBB\xBF", {{"", -1}}, true, true, ""},
  };
  for (const Case& c : cases) {
    LineReader reader;
    const std::string path = File(c.bytes);
    EXPECT_EQ(ReadAll(reader, path), c.expected) << c.what;
    EXPECT_EQ(reader.form.Utf8(), c.utf8) << c.what;
    EXPECT_EQ(reader.form.bom, c.bom) << c.what;
    int eof = 0;
    // The file is read again from the top, stopping at its second line to check raw.
    ReadTagLine(reader, path, eof);
    ReadTagLine(reader, path, eof);
    EXPECT_EQ(reader.raw, c.raw2) << c.what;
    // An empty name closes the file before the next case.
    ReadTagLine(reader, "", eof);
  }
  // A character without a cell shows the stand-in, and the reader says so.
  LineReader reader;
  int eof = 0;
  // The euro sign has no code page 437 byte, so the line holds B1 in its place, foreign is set,
  // and raw keeps the UTF-8 bytes.
  EXPECT_EQ(ReadTagLine(reader, File("5 €\n"), eof), "5 \xB1");
  EXPECT_TRUE(reader.foreign);
  EXPECT_EQ(reader.raw, "5 €");
}

TEST_F(LineReaderTest, APieceOfALongUtf8LineEndsOnACharacter) {
  // "é" is two bytes: 4095 bytes of ASCII put one astride the buffer's end.
  const std::string longLine = std::string(4095, 'x') + "éé" + std::string(5000, 'y');
  LineReader reader;
  const Lines lines = ReadAll(reader, File(longLine + "\nend\n"));
  std::string joined;
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    // No piece holds B1, the byte the euro case above got for a character it could not show, so no
    // character was split.
    EXPECT_EQ(lines[i].first.find('\xB1'), std::string::npos) << "piece " << i;
    joined += lines[i].first;
  }
  // The joined pieces equal the line decoded whole, each é becoming one byte.
  EXPECT_EQ(joined, std::string(4095, 'x') + "\x82\x82" + std::string(5000, 'y'));
}

TEST_F(LineReaderTest, TheSharedReaderKeepsItsPlaceBetweenCalls) {
  const std::string path = File("x\r\ny\r\n");
  int eof = 0;
  // The overload without a reader uses DefaultLineReader, so consecutive calls continue the same
  // file.
  EXPECT_EQ(ReadTagLine(path, eof), "x");
  EXPECT_EQ(ReadTagLine(path, eof), "y");
  EXPECT_EQ(ReadTagLine("", eof), "");
  EXPECT_FALSE(DefaultLineReader().open);
}

}  // namespace
}  // namespace ql3
