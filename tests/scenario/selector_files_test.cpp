// The selector and the user's own files: line ends, names, unreadable and
// odd files, full disks.
#include <sys/stat.h>

#include "selector_messages.h"
#include "strutil.h"
#include "testing_filelimit.h"

namespace ql3::testing {
namespace {

class UserFiles : public SelectorMessages {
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
  // Changes tagline `i` and answers the save question with Y.
  void EditAndSave(Selector& s, int i, const std::string& text) {
    s.tags.SetRecord(i, text);
    s.tags.edited = true;
    Answer('y');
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

}  // namespace
}  // namespace ql3::testing
