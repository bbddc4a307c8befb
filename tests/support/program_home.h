// A whole program run in-process on the headless console, in a temporary
// home: the factory configuration (sound effects and menu flash off, so
// runs are quiet and quick), the tag and other files a test writes, a
// script of keys and clicks, and the screens the run showed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config.h"
#include "console.h"
#include "recording_backend.h"
#include "screen_text.h"
#include "temp_dir.h"

namespace ql3::testing {

namespace fs = std::filesystem;

// A program's entry point below its main(): the console and the arguments.
using ProgramEntry = std::function<int(Console&, const std::vector<std::string>&)>;

class ProgramHome : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes QL30.CFG from cfg_.
  void WriteConfig();
  // A tag (or tune, or frame) file from its lines, each ended by CR LF.
  void WriteTags(const std::string& name, const std::vector<std::string>& lines);
  void WriteRaw(const std::string& name, const std::string& bytes);
  // A copy of one of the package's sample files (QL3.FRM, FUN.TAG, ...).
  void CopyPackageFile(const std::string& name);
  std::string ReadRaw(const std::string& name);
  bool Has(const std::string& name) { return fs::exists(Path(name)); }
  std::string Path(const std::string& name) { return home_->Path(name); }

  // Runs the program until it ends or its script runs out (-1); in the
  // latter case the screen is left as it was at that moment.
  int RunProgram(const ProgramEntry& program, const std::vector<std::string>& args);

  // A new console on a new recording backend in place of the old, as at
  // the start of a test; `prepare` sees the backend before the console
  // takes it (to set its clock, say).
  void FreshConsole(const std::function<void(RecordingBackend&)>& prepare = nullptr);
  // A new home and a new console: the next case of a table starts as a
  // test does.
  void FreshHome();

  // Screen text of the console now.
  std::string RowText(int row, int col = 1, int len = 80) {
    return TextAt(con_->screen(), row, col, len);
  }

  RecordingBackend* hb_ = new RecordingBackend;
  std::unique_ptr<Console> con_{new Console(std::unique_ptr<Backend>(hb_))};
  ConfigRecord cfg_;
  std::string dir_;  // the home, without a trailing "/"

 private:
  std::unique_ptr<TempDir> home_;
  fs::path oldCwd_;
};

}  // namespace ql3::testing
