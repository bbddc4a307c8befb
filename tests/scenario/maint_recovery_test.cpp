// ql3maint ended from outside with a changed window: the file stays as it
// was, the window's taglines go to its recovery copy, and the next load of
// the file says where they are.
#include <csignal>

#include "fatal.h"
#include "maint_fixture.h"

namespace ql3::testing {
namespace {

class MaintRecovery : public MaintHome {};

TEST_F(MaintRecovery, ASignalKeepsTheChangedWindowBesideItsFile) {
  WriteConfig();
  const std::string file = "%Test taglines\nZebra\napple\n";
  WriteRaw("QL.TAG", file);
  hb_->Wait(10);
  hb_->Key('o');  // the standard sort changes the window
  hb_->Wait(10);
  hb_->EndRun(SIGTERM);
  EXPECT_THROW(RunMaint(), FatalError);
  EXPECT_EQ(ReadRaw("QL.TAG"), file);
  EXPECT_FALSE(Has("QL.BAG"));
  EXPECT_EQ(ReadRaw("QL.TAG.unsaved"), "%Test taglines\napple\nZebra\n");
}

TEST_F(MaintRecovery, LoadingAFileWithARecoveryCopySaysSo) {
  StandardHome(3);
  WriteRaw("QL.TAG.unsaved", "%Test taglines\r\nTagline 1\r\n");
  hb_->Wait(60);
  Quit();
  EXPECT_EQ(RunMaint(), 0);
  EXPECT_GE(TimesShown(" Unsaved edits were kept in QL.TAG.unsaved "), 1);
  EXPECT_TRUE(Has("QL.TAG.unsaved"));
}

}  // namespace
}  // namespace ql3::testing
