// A temporary home for whole-selector runs on the headless console.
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
#include "headless.h"
#include "selector.h"

namespace ql3::testing {

namespace fs = std::filesystem;

class SelectorHome : public ::testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = fs::current_path();
    char tmpl[] = "/tmp/ql3-scenario-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::current_path(dir_);
    setenv("QL3", dir_.c_str(), 1);
    setenv("QL3_FREEMEM", "500000", 1);
    PackageConfig(cfg_);
    cfg_.ProgramParams[kSoundEffects] = 0;
    cfg_.ProgramParams[kMenuFlash] = 0;
  }
  void TearDown() override {
    fs::current_path(oldCwd_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    unsetenv("QL3");
    unsetenv("QL3_FREEMEM");
  }

  // Writes QL30.CFG from cfg_.
  void WriteConfig() { WriteConfigImage(Path("QL30.CFG"), NewConfigImage(cfg_)); }

  // A tag file from its lines, each ended by CR LF.
  void WriteTags(const std::string& name, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    WriteRaw(name, bytes);
  }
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

  // A titled file of n taglines "Tagline 1" ... as QL.TAG.
  void StandardHome(int n, const std::string& title = "%Test taglines") {
    WriteConfig();
    std::vector<std::string> lines{title};
    for (int i = 1; i <= n; ++i) lines.push_back("Tagline " + std::to_string(i));
    WriteTags("QL.TAG", lines);
  }

  // Runs the selector until it ends or its script runs out; in the latter
  // case the screen is left as it was at that moment.
  int Run(std::vector<std::string> args = {}) {
    try {
      return RunSelector(*con_, args);
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }

  std::string RowText(int row, int col = 1, int len = 80) {
    std::string out;
    for (int c = col; c < col + len; ++c) out += char(con_->ReadChar(row, c));
    return out;
  }
  // The reply file written by the last run, whatever its digit.
  std::string ReplyFile() {
    for (char d = '0'; d <= '9'; ++d) {
      std::string n = std::string("QL") + d + ".REP";
      if (Has(n)) return n;
    }
    return "";
  }

  HeadlessBackend* hb_ = new HeadlessBackend;
  std::unique_ptr<Console> con_{new Console(std::unique_ptr<Backend>(hb_))};
  ConfigRecord cfg_;
  std::string dir_;
  fs::path oldCwd_;
};

}  // namespace ql3::testing
