// The selector and the user's own files: line ends, names, unreadable and
// odd files, full disks.
#include <sys/stat.h>

#include <functional>

#include "fatal.h"
#include "file_limit.h"
#include "selector_fixture.h"
#include "strutil.h"
#include "transform.h"

namespace ql3::testing {
namespace {

class UserFiles : public SelectorHome {
 protected:
  // A selector ready to load FILE from the temporary home.
  std::unique_ptr<Selector> Prepared(const std::string& file) {
    auto s = std::make_unique<Selector>(*con_);
    s->tagDir = dir_ + "/";
    s->cfg = cfg_;
    s->tags.fileName = file;
    AllocateTable(s->tags, kMaxCapacity, kMaxLimit);
    return s;
  }
  std::string Rec(const Selector& s, int i) { return TrimRight(s.tags.Record(i)); }
  // Changes tagline `i` and answers the save question with Y; `more` are
  // the keys for what follows (a message that waits).
  void EditAndSave(Selector& s, int i, const std::string& text, std::vector<int> more = {}) {
    s.tags.SetRecord(i, text);
    s.tags.edited = true;
    Answer('y');
    for (int k : more) Answer(k);
    SaveTagFileIfChanged(s);
  }
};

TEST_F(UserFiles, ATagFileIsReadInAnyLineEndsAndSavedInItsOwn) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    std::string text = "%Five";
    for (int i = 1; i <= 5; ++i) text += end + "Tagline " + std::to_string(i);
    WriteRaw("LF.TAG", text + end);
    auto s = Prepared("LF.TAG");
    LoadTagFile(*s);
    EXPECT_EQ(s->tags.title, "Five") << int(end[0]);
    ASSERT_EQ(s->tags.count, 5) << int(end[0]);
    EXPECT_EQ(Rec(*s, 1), "Tagline 1");
    EXPECT_EQ(Rec(*s, 5), "Tagline 5");
    EditAndSave(*s, 2, "Second");
    std::string want = "%Five" + end + "Tagline 1" + end + "Second";
    for (int i = 3; i <= 5; ++i) want += end + "Tagline " + std::to_string(i);
    EXPECT_EQ(ReadRaw("LF.TAG"), want + end) << int(end[0]);
    EXPECT_EQ(ReadRaw("LF.BAG"), text + end);
  }
}

TEST_F(UserFiles, TwoFilesWhoseNamesDifferInCaseStayTwoFiles) {
  StandardHome(3);
  WriteTags("fun.tag", {"%lower fun", "lower 1"});
  WriteTags("FUN.TAG", {"%Upper FUN", "upper 1"});
  const std::string upper = ReadRaw("FUN.TAG");
  // The list shows both (hot letters L, T, U); the first is the lower one.
  hb_->Key('t');
  hb_->Key(key::kEnter);
  hb_->Key('e');
  hb_->Key(key::kEnd);
  for (char c : std::string(" edited")) hb_->Key(c);
  hb_->Key(key::kEnter);
  hb_->Key('q');
  Answer('y');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("fun.tag"), "%lower fun\r\nlower 1 edited\r\n");
  EXPECT_EQ(ReadRaw("fun.BAG"), "%lower fun\r\nlower 1\r\n");
  EXPECT_EQ(ReadRaw("FUN.TAG"), upper);
  EXPECT_FALSE(Has("FUN.BAG"));
  std::string cfg = ReadRaw("QL30.CFG");
  EXPECT_EQ(cfg.substr(kPosLastTagFile - 1, 12), PadTo("fun.tag", 12));

  // Started again on fun.tag, the list opens FUN.TAG as itself.
  hb_->Key('t');
  for (int i = 0; i < 2; ++i) hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TrimRight(RowText(4, 28, 50)), "upper 1");
}

TEST_F(UserFiles, LongNamesAreListedAndUsedButNotRecorded) {
  StandardHome(3);
  WriteTags("programming.tag", {"%Programming", "It compiles"});
  WriteTags("x.y.tag", {"no title", "x"});
  WriteTags(".hidden.tag", {"%Hidden", "h"});
  for (const char* tune : {"christmas.tun", "SHORT.TUN"}) WriteTags(tune, {"[Jingle]", "CDE", "[EOF]"});
  WriteTags("my frame.frm", {"|10<|>"});
  const std::string before = ReadRaw("QL30.CFG");

  auto s = Prepared("QL.TAG");
  TagFileListing listing = ListTagFiles(s->tagDir, 100, kTagWidth, [](auto&, auto& name, int n) {
    return TagFileEntry{"untitled " + std::to_string(n), '1', name};
  });
  std::vector<std::string> names;
  for (const auto& e : listing.entries) names.push_back(e.fileName);
  EXPECT_EQ(names, (std::vector<std::string>{"programming.tag", "QL.TAG", "x.y.tag"}));

  // Open programming.tag (hot letters 1, P, T) and take christmas.tun with
  // F9: both are used, neither is recorded.
  hb_->Key('t');
  hb_->Key(key::kDown);
  hb_->Key(key::kEnter);
  hb_->Key(key::kF9);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(hb_->Pending(), 0u);
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);  // neither name fits its field
  // F9 twice: SHORT.TUN is recorded.
  hb_->Key(key::kF9);
  hb_->Key(key::kF9);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosTuneFileName - 1, 8), "SHORT   ");
}

TEST_F(UserFiles, AFullDiskKeepsEveryTaglineAndSaysSo) {
  StandardHome(199);
  const std::string before = ReadRaw("QL.TAG");
  auto s = Prepared("QL.TAG");
  LoadTagFile(*s);
  {
    FileSizeLimit full(1024);             // the new version does not fit
    EditAndSave(*s, 1, "Changed", {' '});  // the message waits for a key
  }
  EXPECT_EQ(TimesShown(" Not saved (File too large) - QL.TAG is unchanged "), 1);
  EXPECT_EQ(ReadRaw("QL.TAG"), before);
  EXPECT_FALSE(Has("QL.BAG"));
  // The program goes on, and the next save works.
  EditAndSave(*s, 1, "Changed");
  EXPECT_EQ(ReadRaw("QL.BAG"), before);
  EXPECT_EQ(ReadRaw("QL.TAG").substr(0, 25), "%Test taglines\r\nChanged\r\n");
}

TEST_F(UserFiles, OddFilesAreRefusedWithAMessageNeverWaitedOn) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dir)> make;
    std::string lastTagFile;
    std::string message;  // "" when none
    std::string title;
  } cases[] = {
      {"a directory", [](auto& d) { fs::create_directory(d + "DIR.TAG"); }, "DIR.TAG",
       " DIR.TAG is not a tag file - QL.TAG opened ", "Test taglines"},
      {"a FIFO", [](auto& d) { mkfifo((d + "FIFO.TAG").c_str(), 0600); }, "FIFO.TAG",
       " FIFO.TAG is not a tag file - QL.TAG opened ", "Test taglines"},
      {"a device", [](auto& d) { fs::create_symlink("/dev/null", d + "DEV.TAG"); }, "DEV.TAG",
       " DEV.TAG is not a tag file - QL.TAG opened ", "Test taglines"},
      {"a dangling link", [](auto& d) { fs::create_symlink("nowhere.tag", d + "GONE.TAG"); },
       "GONE.TAG", " GONE.TAG not found - QL.TAG opened ", "Test taglines"},
      {"a name in UTF-8",
       [](auto& d) { std::ofstream(d + "caf\xC3\xA9.tag") << "%Caf\xC3\xA9 taglines\r\none\r\n"; },
       "caf\xC3\xA9.tag", "", "Caf\x82 taglines"},  // the UTF-8 file read as such
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = Path("case" + std::to_string(++n)) + "/";
    fs::create_directory(dir);
    std::ofstream(dir + "QL.TAG") << "%Test taglines\r\nTagline 1\r\n";
    c.make(dir);
    auto s = Prepared(c.lastTagFile);
    s->tagDir = dir;
    hb_->Forget();
    LoadTagFile(*s);
    if (!c.message.empty()) {
      EXPECT_EQ(TimesShown(c.message), 1);
    }
    EXPECT_EQ(s->tags.title, c.title);
  }
  // Nothing else to open: the FIFO is refused, nothing is ever saved over it.
  const std::string dir = Path("fifo-only") + "/";
  fs::create_directory(dir);
  mkfifo((dir + "FIFO.TAG").c_str(), 0600);
  auto s = Prepared("FIFO.TAG");
  s->tagDir = dir;
  LoadTagFile(*s);
  EXPECT_EQ(TimesShown(" Cannot open FIFO.TAG: not a regular file "), 1);
  EXPECT_EQ(s->tags.title, "Unreadable tagfile (FIFO.TAG)");
  EXPECT_TRUE(s->tags.editingDisabled);
}

TEST_F(UserFiles, AFileThatVanishesAfterListingIsNotOpened) {
  StandardHome(3);
  WriteTags("APPLE.TAG", {"%Apples", "an apple a day"});
  auto s = Prepared("QL.TAG");
  ApplyColourSet(*s, 1);
  LoadTagFile(*s);
  ShowTagFileList(*s);
  ASSERT_EQ(s->tags.count, 2);
  fs::remove(Path("APPLE.TAG"));
  OpenListedFile(*s);  // "Apples" is highlighted
  EXPECT_EQ(TimesShown(" APPLE.TAG not found - QL.TAG opened "), 1);
  EXPECT_EQ(s->tags.title, "Test taglines");
}

TEST_F(UserFiles, MoreTagFilesThanTheListHoldsAreCutWithAMessageOnce) {
  StandardHome(3);
  for (int i = 0; i < 5000; ++i) WriteTags("F" + std::to_string(i) + ".TAG", {"%File", "x"});
  auto s = Prepared("QL.TAG");
  ApplyColourSet(*s, 1);
  LoadTagFile(*s);
  ShowTagFileList(*s);
  EXPECT_EQ(s->tags.count, kMaxCapacity);
  LeaveFileList(*s);
  s->tags.fileListStale = true;
  ShowTagFileList(*s);
  EXPECT_EQ(TimesShown(" Too many tag files: 1210 of 5001 listed "), 1);
}

TEST_F(UserFiles, TheKeeperFileNeverJoinsTwoLinesAndAFailedAppendChangesNothing) {
  StandardHome(3);
  auto s = Prepared("QL.TAG");
  s->transform.WorkingText = "Kept";
  WriteRaw("KEEPER.TAG", "%Keeper\nold");  // LF ends, no end on the last line
  KeepTagline(*s);
  EXPECT_EQ(ReadRaw("KEEPER.TAG"), "%Keeper\nold\nKept\n");
  {
    FileSizeLimit full(ReadRaw("KEEPER.TAG").size() + 2);
    Answer(' ');
    KeepTagline(*s);
  }
  EXPECT_EQ(TimesShown(" Cannot save in KEEPER.TAG: File too large "), 1);
  EXPECT_EQ(ReadRaw("KEEPER.TAG"), "%Keeper\nold\nKept\n");  // no partial line
  // A keeper that is a FIFO is refused, never waited on.
  fs::remove(Path("KEEPER.TAG"));
  mkfifo(Path("KEEPER.TAG").c_str(), 0600);
  Answer(' ');
  KeepTagline(*s);
  EXPECT_EQ(TimesShown(" Cannot save in KEEPER.TAG: not a regular file "), 1);
  // A new keeper on a full disk leaves no empty file behind.
  fs::remove(Path("KEEPER.TAG"));
  {
    FileSizeLimit full(10);
    Answer(' ');
    KeepTagline(*s);
  }
  EXPECT_FALSE(Has("KEEPER.TAG"));
}

TEST_F(UserFiles, FatalStopsAreNotedForStandardErrorWithTheirStatus) {
  WriteTags("QL.TAG", {"%T", "x"});
  hb_->Key(' ');
  EXPECT_EQ(Run(), kExitFatalStop);  // no QL30.CFG
  EXPECT_EQ(TakeFatalStop(), "Critical error - Unable to locate QL30.CFG file");
  WriteRaw("QL30.CFG", std::string(1525, 'x'));
  hb_->Key(' ');
  EXPECT_EQ(Run(), kExitFatalStop);
  EXPECT_EQ(TakeFatalStop(), "Critical error - Invalid or corrupted QL30.CFG file");
  StandardHome(3);
  hb_->Key('q');
  EXPECT_EQ(Run(), kExitNormal);
  EXPECT_EQ(TakeFatalStop(), "");
}

TEST_F(UserFiles, AReaderMemoryFileThatCannotBeUsedIsSaidOnce) {
  setenv("QL3_DOSMEM", Path("no-such-dir/dosmem").c_str(), 1);
  FreshConsole();
  unsetenv("QL3_DOSMEM");
  StandardHome(3);
  hb_->Key(key::kEnter);  // hands tagline 1 over through the reply file
  EXPECT_EQ(Run(), kExitNormal);
  EXPECT_EQ(TimesShown(" QL3_DOSMEM not usable (No such file or directory) - reply file used "), 1);
  EXPECT_EQ(ReadRaw(ReplyFile()).substr(0, 9), "Tagline 1");
}

}  // namespace
}  // namespace ql3::testing
