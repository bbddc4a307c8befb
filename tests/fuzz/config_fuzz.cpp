// QL30.CFG through a whole run of the selector on the headless console: a
// run that browses and quits ends (never waits for ever), leaves the tag
// file as it was, and any configuration it writes back has the full size.
// The tag directory field is pointed at the scratch directory, so a run
// never looks at the machine's own files. The target works in its scratch
// directory: give it absolute paths.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "config.h"
#include "console.h"
#include "fatal.h"
#include "fuzz_support.h"
#include "headless.h"
#include "selector.h"

namespace {

const char kTags[] = "%Fuzz taglines\r\nFirst tagline\r\nSecond tagline\r\nThird\r\n";

// The bytes of the tag directory field naming `dir`, as the package writes it.
std::string DirectoryField(const std::string& dir) {
  ql3::ConfigRecord r;
  ql3::PackageConfig(r);
  r.TagDirectory = dir.substr(0, dir.size() - 1);
  ql3::ConfigImage image = ql3::NewConfigImage(r);
  return std::string(reinterpret_cast<const char*>(image.data()) + ql3::kPosTagDirectory - 1,
                     ql3::kTagDirectoryWidth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ql3::fuzz::Check;
  static const std::string dir = [] {
    const std::string d = ql3::fuzz::ScratchDir();
    setenv("QL3", d.c_str(), 1);
    setenv("QL3_FREEMEM", "500000", 1);
    unsetenv("QL3_DOSMEM");
    unsetenv("QL3_SPEAKER_WAV");
    if (chdir(d.c_str()) != 0) ql3::fuzz::Fail("chdir");
    return d;
  }();
  static const std::string field = DirectoryField(dir);

  std::string cfg(reinterpret_cast<const char*>(data), size);
  if (cfg.size() >= size_t(ql3::kPosTagDirectory - 1 + ql3::kTagDirectoryWidth))
    cfg.replace(ql3::kPosTagDirectory - 1, field.size(), field);
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
  ql3::fuzz::WriteFile(dir + "QL30.CFG", cfg);
  ql3::fuzz::WriteFile(dir + "QL.TAG", kTags);

  auto* hb = new ql3::HeadlessBackend;
  hb->SetIdleLimitTicks(18 * 60);
  for (int i = 0; i < 20; ++i) {
    hb->Key(27);
    hb->Key('q');
    hb->Key('N');
  }
  bool ended = true;
  try {
    ql3::Console con{std::unique_ptr<ql3::Backend>(hb)};
    ql3::RunSelector(con, {});
  } catch (const ql3::FatalError& e) {
    Check(std::string(e.what()).size() > 0, "a fatal error without a message");
  } catch (const ql3::ScriptExhausted&) {
    ended = false;
  }
  Check(ended, "the run did not end on Esc, Q and N");
  Check(ql3::fuzz::ReadFile(dir + "QL.TAG") == kTags, "the tag file changed");
  std::string after = ql3::fuzz::ReadFile(dir + "QL30.CFG");
  if (after != cfg) Check(after.size() == ql3::kConfigSize, "a configuration of the wrong size written");
  return 0;
}
