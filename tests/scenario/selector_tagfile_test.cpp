// Tag files in the selector: loading rules, limits, messages and saving.
#include "selector_fixture.h"
#include <cstring>

#include "strutil.h"

namespace ql3::testing {
namespace {

// Fixture for the tag-file tests: each case builds its own Selector over the temporary home that
// SelectorHome provides.
class TagFiles : public SelectorHome {
 protected:
  // A selector ready to load FILE from the temporary home.
  std::unique_ptr<Selector> Prepared(const std::string& file, int limit = kMaxLimit) {
    auto s = std::make_unique<Selector>(*con_);
    s->tagDir = dir_ + "/";
    s->cfg = cfg_;
    s->tags.fileName = file;
    // Capacity is the limit plus ten, as SizeTable gives it (a limit of 470 gets a table of 480).
    AllocateTable(s->tags, limit + 10, limit);
    return s;
  }
  // Records are numbered from 1. TrimRight drops the padding, so a test compares only the text.
  std::string Rec(const Selector& s, int i) { return TrimRight(s.tags.Record(i)); }
};

TEST_F(TagFiles, TitlesAndUntitledFiles) {
  // A first line that starts with '%' is the title and is not a record. A '%' placed after 48
  // characters still makes a title, but after 49 the file is untitled and the line stays a record.
  // Records are cut to 50 characters, and a file with no records gets one.
  struct Case {
    std::string bytes;
    std::string title;
    std::vector<std::string> records;
  } cases[] = {
      {"%Fun stuff\r\none\r\ntwo\r\n", "Fun stuff", {"one", "two"}},
      {"Fun % stuff\r\na\r\n", "Fun  stuff", {"a"}},
      {std::string(48, 'x') + "%\r\nb\r\n", std::string(48, 'x'), {"b"}},
      {std::string(49, 'x') + "%\r\nb\r\n", "Untitled tagfile (T.TAG)",
       {std::string(49, 'x') + "%", "b"}},
      {"%Only a title\r\n", "Only a title", {"Quorlind, your way to One-Liner Stardom!"}},
      {"", "Hey! This is an empty tagfile", {""}},
      {"hello", "Hey! This is an empty tagfile", {"hello"}},
      {"%T\r\n" + std::string(60, 'z') + "\r\n", "T", {std::string(50, 'z')}},
      // Text after the last line end is kept, so a save cannot lose it.
      {"%T\r\none\r\ntail", "T", {"one", "tail"}},
      {"%T\r\none\r\n\x1a", "T", {"one"}},
  };
  // Each case rewrites the file and prepares a fresh selector, so nothing carries over between
  // cases.
  for (const auto& c : cases) {
    WriteRaw("T.TAG", c.bytes);
    auto s = Prepared("T.TAG");
    LoadTagFile(*s);
    EXPECT_EQ(s->tags.title, c.title) << c.bytes;
    // This is an ASSERT so the record loop below never reads past the count.
    ASSERT_EQ(s->tags.count, int(c.records.size())) << c.bytes;
    for (size_t i = 0; i < c.records.size(); ++i)
      EXPECT_EQ(Rec(*s, int(i) + 1), c.records[i]) << c.bytes;
    EXPECT_FALSE(s->tags.editingDisabled);
  }
}

// The file has 1201 taglines plus its title, one more than the default limit of 1200.
TEST_F(TagFiles, TooManyTaglinesAreTruncatedAndLocked) {
  std::vector<std::string> lines{"%Big"};
  for (int i = 1; i <= 1201; ++i) lines.push_back("line " + std::to_string(i));
  WriteTags("BIG.TAG", lines);
  auto s = Prepared("BIG.TAG");
  hb_->SetIdleLimitTicks(1000);
  LoadTagFile(*s);
  EXPECT_EQ(s->tags.count, 1200);
  EXPECT_EQ(Rec(*s, 1200), "line 1200");
  EXPECT_TRUE(s->tags.editingDisabled);
  // A smaller limit (short of memory) uses the other wording; both lock.
  auto t = Prepared("BIG.TAG", 470);
  LoadTagFile(*t);
  EXPECT_EQ(t->tags.count, 470);
  EXPECT_TRUE(t->tags.editingDisabled);
}

TEST_F(TagFiles, ReadOnlyFileIsLocked) {
  WriteTags("RO.TAG", {"%Read only", "one"});
  // With only read permissions the file loads normally but locks editing. A count of 1 shows the
  // title is not counted as a record.
  fs::permissions(Path("RO.TAG"), fs::perms::owner_read | fs::perms::group_read);
  auto s = Prepared("RO.TAG");
  LoadTagFile(*s);
  EXPECT_TRUE(s->tags.editingDisabled);
  EXPECT_EQ(s->tags.count, 1);
}

TEST_F(TagFiles, SavingKeepsTheTitleLineAndABackup) {
  // Trailing blanks are trimmed when the file is saved. The .BAG backup keeps the original bytes
  // unchanged.
  WriteRaw("FUN.TAG", "%Fun stuff  \r\none   \r\ntwo\r\n");
  auto s = Prepared("FUN.TAG");
  LoadTagFile(*s);
  s->tags.SetRecord(2, "three");
  s->tags.edited = true;
  hb_->Key(key::kEnter);  // the default answer: Y
  SaveTagFileIfChanged(*s);
  EXPECT_EQ(ReadRaw("FUN.TAG"), "%Fun stuff\r\none\r\nthree\r\n");
  EXPECT_EQ(ReadRaw("FUN.BAG"), "%Fun stuff  \r\none   \r\ntwo\r\n");
  EXPECT_FALSE(s->tags.edited);
  EXPECT_TRUE(s->tags.fileListStale);
}

TEST_F(TagFiles, NoSaveWithoutABackup) {
  WriteTags("FUN.TAG", {"%Fun", "one"});
  // A directory named FUN.BAG blocks the backup, so the save is refused and the tag file keeps its
  // old bytes.
  fs::create_directories(Path("FUN.BAG/in-the-way"));
  auto s = Prepared("FUN.TAG");
  LoadTagFile(*s);
  s->tags.SetRecord(1, "changed");
  s->tags.edited = true;
  hb_->Key('y');
  hb_->Key(' ');  // the message waits for a key
  SaveTagFileIfChanged(*s);
  EXPECT_EQ(ReadRaw("FUN.TAG"), "%Fun\r\none\r\n");
  // No keys are left pending, so both queued keys were consumed: the answer and the key the
  // message waits for.
  EXPECT_EQ(hb_->Pending(), 0u);
}

TEST_F(TagFiles, AnsweringNoDropsTheChanges) {
  WriteTags("FUN.TAG", {"one", "two"});
  auto s = Prepared("FUN.TAG");
  LoadTagFile(*s);
  EXPECT_TRUE(s->tags.untitled);
  // An untitled file with only the deleted flag set still counts as changed. Answering 'n' clears
  // the flag and writes no backup.
  s->tags.deleted = true;
  hb_->Key('n');
  SaveTagFileIfChanged(*s);
  EXPECT_EQ(ReadRaw("FUN.TAG"), "one\r\ntwo\r\n");
  EXPECT_FALSE(Has("FUN.BAG"));
  EXPECT_FALSE(s->tags.deleted);
}

TEST_F(TagFiles, GrownStolenFileIsOpenedAtItsNewestTagline) {
  cfg_.ProgramParams[kWatchStolenTags] = 1;
  // A stored size of 5 is below the file's real size, so the file counts as grown. Of its 30
  // taglines, rows 4 to 23 show numbers 11 to 30.
  cfg_.StolenTagsSize = 5;
  StandardHome(3);
  std::vector<std::string> stolen{"%Stolen"};
  for (int i = 1; i <= 30; ++i) stolen.push_back("Stolen " + std::to_string(i));
  WriteTags("STOLEN.TAG", stolen);
  EXPECT_EQ(Run(), -1);
  // 20 rows shown, the newest (30) on the last row, highlighted.
  EXPECT_EQ(RowText(23, 28, 9), "Stolen 30");
  EXPECT_EQ(con_->ReadAttr(23, 28), cfg_.Colors[1][kBarColor]);
  EXPECT_EQ(RowText(4, 28, 9), "Stolen 11");
  // Quitting remembers the file and its new length.
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  std::string cfg = ReadRaw("QL30.CFG");
  // The kPos offsets count from 1, hence the -1. The name is padded to 12 characters.
  EXPECT_EQ(cfg.substr(kPosLastTagFile - 1, 12), PadTo("STOLEN.TAG", 12));
  int32_t size = 0;
  // The size field is 4 bytes, copied as they lie in the file.
  std::memcpy(&size, cfg.data() + kPosStolenTagsSize - 1, 4);
  EXPECT_EQ(size, int32_t(ReadRaw("STOLEN.TAG").size()));
}

TEST_F(TagFiles, UnchangedStolenFileKeepsTheLastTagFile) {
  cfg_.ProgramParams[kWatchStolenTags] = 1;
  WriteTags("STOLEN.TAG", {"%Stolen", "one"});
  // The stored size equals the file's length, so quitting leaves the configuration byte for byte
  // the same.
  cfg_.StolenTagsSize = int32_t(ReadRaw("STOLEN.TAG").size());
  StandardHome(3);
  std::string before = ReadRaw("QL30.CFG");
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);
}

}  // namespace
}  // namespace ql3::testing
