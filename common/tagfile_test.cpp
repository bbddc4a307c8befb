/*
 * Tests the tag-file format helpers and the writer: title-line detection, hot letters, record
 * padding and trimming, and the bytes TagFileText and SaveTagFile produce. The write tests save
 * into a temporary directory and read the bytes back raw and, in one case, through ReadTagLine, so
 * the writer is checked against the reader. Encoding cases pair a TextForm with an optional
 * KeptLines to show which bytes each line becomes. The failure cases check the wording of
 * FileResult.error.
 */
#include "tagfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tagline_reader.h"
#include "keptlines.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

namespace fs = std::filesystem;

// Each case gives the position of the first "%" when it makes a title, the title shown for it, and
// the hot letter.
TEST(TagFileFormat, TitleLineTestTitleAndHotLetter) {
  struct Case {
    std::string line;
    int pos;
    std::string title;  // when titled
    char hot;
  };
  // 48 letters put the "%" at position 49, the last that still titles; one more letter moves it to
  // 50, so the line is untitled though HotLetter still finds the X after it.
  const std::string at49 = std::string(48, 'a') + "%x";
  const std::string at50 = std::string(49, 'a') + "%x";
  // In "Fun % stuff" the character after the "%" is a blank, so the hot letter is a blank, as when
  // the "%" ends the line in "end%"; "a%b%c" shows that only the first "%" counts.
  const Case cases[] = {
      {"%Fun stuff", 1, "Fun stuff", 'F'},
      {"Fun % stuff", 5, "Fun  stuff", ' '},
      {"%fun", 1, "fun", 'F'},
      {"a%b%c", 2, "ab%c", 'B'},
      {"end%", 4, "end", ' '},
      {at49, 49, std::string(48, 'a') + "x", 'X'},
      {at50, 0, "", 'X'},  // too far right: untitled, though the list still finds its "%"
      {"no title here", 0, "", '\0'},
      {"", 0, "", '\0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitlePercentPos(c.line), c.pos) << c.line;
    EXPECT_EQ(IsTitleLine(c.line), c.pos > 0) << c.line;
    // DisplayedTitle is checked only for title lines.
    if (c.pos > 0) {
      EXPECT_EQ(DisplayedTitle(c.line), c.title) << c.line;
    }
    EXPECT_EQ(HotLetter(c.line), c.hot) << c.line;
  }
  EXPECT_EQ(UntitledTitle("FUN.TAG"), "Untitled tagfile (FUN.TAG)");
}

// PadRecord cuts 60 characters down to 50; FormatRecordForWrite strips only trailing blanks and
// NULs, so inner and leading blanks stay and an all-blank record becomes an empty line.
TEST(TagFileFormat, RecordsArePaddedToFiftyAndTrimmedForWriting) {
  EXPECT_EQ(PadRecord("abc"), "abc" + std::string(47, ' '));
  EXPECT_EQ(PadRecord(std::string(60, 'x')), std::string(50, 'x'));
  EXPECT_EQ(FormatRecordForWrite(PadRecord("a  b")), "a  b");
  EXPECT_EQ(FormatRecordForWrite(std::string("abc \0 \0", 7)), "abc");
  EXPECT_EQ(FormatRecordForWrite(std::string(50, ' ')), "");
  EXPECT_EQ(FormatRecordForWrite("  lead"), "  lead");
  // Only the last three characters change, so the backup lands in the same directory.
  EXPECT_EQ(TagBackupName("/tags.d/FUN.TAG"), "/tags.d/FUN.BAG");
}

// Each test gets a fresh temporary directory; ReadBytes returns a file's bytes unaltered, so line
// ends compare exactly.
class TagFileWrite : public ::testing::Test {
 protected:
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing::TempDir tmp_;
  fs::path dir_{tmp_.Root()};
};

TEST_F(TagFileWrite, WritesLinesThatReadBackTheSameAndKeepsABackup) {
  const std::string path = (dir_ / "FUN.TAG").string();
  const std::vector<std::string> records = {PadRecord("one"), PadRecord("two  "), PadRecord(""),
                                            std::string("three\0\0", 7)};
  // The title's trailing blanks, each record's padding and the NULs after "three" are dropped, and
  // every line, the last included, gets the default CR LF.
  ASSERT_TRUE(SaveTagFile(path, "%Fun stuff  ", true, records));
  EXPECT_EQ(ReadBytes(path), "%Fun stuff\r\none\r\ntwo\r\n\r\nthree\r\n");
  // A first save finds no earlier file, so no backup is made.
  EXPECT_FALSE(fs::exists(dir_ / "FUN.BAG"));  // nothing to keep yet

  LineReader reader;
  int eof = 0;
  std::vector<std::string> lines;
  // Reading stops once the flag turns -1; that last call's tail is empty here and is not
  // collected.
  for (std::string line = ReadTagLine(reader, path, eof); eof == 0; line = ReadTagLine(reader, path, eof))
    lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"%Fun stuff", "one", "two", "", "three"}));

  // A file read with LF ends is written back with them; the version before
  // the save is the backup.
  ASSERT_TRUE(SaveTagFile(path, "ignored", false, std::vector<std::string>{"only"}, "\n"));
  EXPECT_EQ(ReadBytes(path), "only\n");
  // The backup holds the first save's bytes exactly.
  EXPECT_EQ(ReadBytes((dir_ / "FUN.BAG").string()), "%Fun stuff\r\none\r\ntwo\r\n\r\nthree\r\n");
}

TEST(TagFileFormat, WritesEachLineInTheFilesOwnEncoding) {
  // cp437 is the default form; utf8 and bom differ only in whether a byte-order mark is written.
  const TextForm cp437{}, utf8{TextEncoding::kUtf8, false}, bom{TextEncoding::kUtf8, true};
  KeptLines kept;
  // kept records that the second record came from the UTF-8 text "5 €", so a UTF-8 write can give
  // those bytes back.
  kept.NoteRecord("5 \xB1", "5 €", true, utf8);
  kept.Settle();
  const std::vector<std::string> records = {PadRecord("Caf\x82"), PadRecord("5 \xB1")};
  struct Case {
    const char* what;
    TextForm form;
    const KeptLines* kept;
    std::string bytes;
  } cases[] = {
      {"code page 437", cp437, nullptr, "%T\r\nCaf\x82\r\n5 \xB1\r\n"},
      {"UTF-8", utf8, nullptr, "%T\r\nCafé\r\n5 ▒\r\n"},
      {"UTF-8, a kept line", utf8, &kept, "%T\r\nCafé\r\n5 €\r\n"},
      {"UTF-8 with its mark", bom, &kept, "\xEF\xBB\xBF%T\r\nCafé\r\n5 €\r\n"},
  };
  // Without kept the UTF-8 form re-encodes each code page 437 byte, so the second record comes out
  // as "▒"; with kept the line's own bytes return, and the mark form puts EF BB BF before the
  // title.
  for (const auto& c : cases)
    EXPECT_EQ(TagFileText("%T", true, records, "\r\n", c.form, c.kept), c.bytes) << c.what;

  // Code page 437 bytes that would read back as UTF-8 ("├⌐" is the UTF-8
  // form of "é") are written in UTF-8, so the same text comes back.
  const std::vector<std::string> look = {PadRecord("\xC3\xA9")};
  // The bytes C3 A9 would read back as UTF-8, so they are written as the UTF-8 of their two code
  // page 437 characters, which reading turns back into C3 A9.
  EXPECT_EQ(TagFileText("%T", true, look, "\n", cp437), "%T\n├⌐\n");
  const std::vector<std::string> dos = {PadRecord("\xC3\xA9 \x82")};
  // The added byte 82 makes the line invalid UTF-8, so it would read back as code page 437 and is
  // written unchanged.
  EXPECT_EQ(TagFileText("%T", true, dos, "\n", cp437), "%T\n\xC3\xA9 \x82\n");
}

TEST_F(TagFileWrite, AFailedWriteIsReportedWithTheReason) {
  // /dev/full is refused as not a regular file, and the message names the path.
  const FileResult device = SaveTagFile("/dev/full", "%T", true, std::vector<std::string>{"x"});
  EXPECT_FALSE(device);
  EXPECT_NE(device.error.find("/dev/full"), std::string::npos) << device.error;
  EXPECT_NE(device.error.find("not a regular file"), std::string::npos) << device.error;

  // A save into a directory that does not exist fails, and the message says the file is unchanged.
  const FileResult noDir = SaveTagFile((dir_ / "no" / "X.TAG").string(), "", false, {});
  EXPECT_FALSE(noDir.ok);
  EXPECT_NE(noDir.error.find("X.TAG is unchanged"), std::string::npos) << noDir.error;
}

}  // namespace
}  // namespace ql3
