// A temporary home for whole ql3cfg runs on the headless console: the
// package's QL30.CFG settings, and the built pictures and logos.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config.h"
#include "ql3cfg.h"
#include "widgets_testkit.h"

namespace ql3::testing {

namespace fs = std::filesystem;

class CfgHome : public ::testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = fs::current_path();
    char tmpl[] = "/tmp/ql3cfg-scenario-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::current_path(dir_);
    setenv("QL3", dir_.c_str(), 1);
    PackageConfig(cfg_);
    cfg_.TagDirectory = dir_;
    for (const char* name : {"QL3CFG.SCR", "QL3CFG.LGO"})
      fs::copy_file(fs::path(QL3_DATA_DIR) / "home" / name, Path(name));
  }
  void TearDown() override {
    fs::current_path(oldCwd_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    unsetenv("QL3");
  }

  void WriteConfig() { WriteConfigImage(Path("QL30.CFG"), NewConfigImage(cfg_)); }
  void WriteRaw(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string ReadRaw(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Has(const std::string& name) { return fs::exists(Path(name)); }
  std::string Path(const std::string& name) { return (fs::path(dir_) / name).string(); }
  // Byte at a 1-based position of QL30.CFG.
  int CfgByte(int pos) { return uint8_t(ReadRaw("QL30.CFG").at(size_t(pos - 1))); }

  // Runs ql3cfg until it ends (its status) or its script runs out (-1, the
  // screen left as it was then).
  int Run(std::vector<std::string> args = {}) {
    try {
      return RunConfig(con_, args);
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }
  std::string RowText(int row, int col = 1, int len = 80) {
    return testkit::TextAt(con_, row, col, len);
  }
  // Whether some screen shown during the run held `text` on `row`.
  bool Showed(int row, const std::string& text) {
    return hb_->LastShown([&](const Screen& s) {
      return testkit::TextAt(s, row, 1, s.Cols()).find(text) != std::string::npos;
    }) != nullptr;
  }

  testkit::RecordingBackend* hb_ = new testkit::RecordingBackend;
  Console con_{std::unique_ptr<Backend>(hb_)};
  ConfigRecord cfg_;
  std::string dir_;
  fs::path oldCwd_;
};

}  // namespace ql3::testing
