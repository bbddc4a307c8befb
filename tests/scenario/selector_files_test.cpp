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

}  // namespace
}  // namespace ql3::testing
