// A run ended from outside (a signal, a lost terminal) with unsaved edits:
// the tag file stays as it was, the edits go to its recovery copy, and the
// next run that opens the file says where they are.
#include <csignal>

#include "fatal.h"
#include "selector_fixture.h"

namespace ql3::testing {
namespace {

class Recovery : public SelectorHome {};

TEST_F(Recovery, ForcedEndKeepsUnsavedEditsBesideTheFile) {
  struct Case {
    const char* what;
    std::string lineEnd;
    int signal;  // 0: the terminal went away
    bool edit;
  } cases[] = {
      {"SIGTERM, CR LF file", "\r\n", SIGTERM, true},
      {"SIGHUP, LF file", "\n", SIGHUP, true},
      {"lost terminal", "\r\n", 0, true},
      {"nothing changed", "\r\n", SIGTERM, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteConfig();
    std::string file = "%Test taglines" + c.lineEnd + "Tagline 1" + c.lineEnd + "Tagline 2" + c.lineEnd;
    WriteRaw("QL.TAG", file);
    if (Has("QL.TAG.unsaved")) fs::remove(Path("QL.TAG.unsaved"));
    if (c.edit) {
      hb_->Key('e');  // edit the first tagline: "X" typed over its first letter
      hb_->Key('X');
      hb_->Key(key::kEnter);
    }
    hb_->Wait(10);
    hb_->EndRun(c.signal);
    EXPECT_THROW(Run(), FatalError);
    EXPECT_EQ(ReadRaw("QL.TAG"), file);
    EXPECT_FALSE(Has("QL.BAG"));
    if (!c.edit) {
      EXPECT_FALSE(Has("QL.TAG.unsaved"));
      continue;
    }
    const std::string& e = c.lineEnd;
    EXPECT_EQ(ReadRaw("QL.TAG.unsaved"), "%Test taglines" + e + "Xagline 1" + e + "Tagline 2" + e);
  }
}

// A second forced end keeps its own copy beside the first, never over it.
TEST_F(Recovery, TwoForcedEndsKeepTwoCopies) {
  StandardHome(2);
  const std::string file = ReadRaw("QL.TAG");
  for (const char* text : {"FIRST", "SECOND"}) {
    hb_->Wait(60);  // the second run first says where the first run's edits are
    hb_->Key(key::kIns);
    hb_->Keys(text);
    hb_->Key(key::kEnter);
    hb_->Wait(10);
    hb_->EndRun(SIGTERM);
    EXPECT_THROW(Run(), FatalError);
  }
  EXPECT_EQ(ReadRaw("QL.TAG"), file);
  EXPECT_EQ(ReadRaw("QL.TAG.unsaved"), "%Test taglines\r\nFIRST\r\nTagline 1\r\nTagline 2\r\n");
  EXPECT_EQ(ReadRaw("QL.TAG.unsaved.2"), "%Test taglines\r\nSECOND\r\nTagline 1\r\nTagline 2\r\n");
}

TEST_F(Recovery, OpeningAFileWithARecoveryCopySaysSo) {
  StandardHome(3);
  WriteRaw("QL.TAG.unsaved", "%Test taglines\r\nTagline 1\r\n");
  hb_->Wait(60);
  hb_->Key('q');
  EXPECT_EQ(Run(), 0);
  EXPECT_GE(TimesShown(" Unsaved edits were kept in QL.TAG.unsaved "), 1);
  // Left for the user: the next run says it again.
  EXPECT_TRUE(Has("QL.TAG.unsaved"));
}

}  // namespace
}  // namespace ql3::testing
