// The temporary home of a whole-program run.
#include "program_home.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "headless.h"

namespace ql3::testing {

// Saves the working directory so TearDown can return to it. Then it makes a temporary home, moves
// into it, and points QL3 at it, so the program finds its files there.
void ProgramHome::SetUp() {
  oldCwd_ = fs::current_path();
  home_ = std::make_unique<TempDir>();
  dir_ = home_->Dir();
  // Drops the last character of Dir(), the trailing "/", so dir_ holds the home without one and
  // paths built as dir_ + "/..." get a single separator.
  dir_.pop_back();
  fs::current_path(dir_);
  setenv("QL3", dir_.c_str(), 1);
  setenv("QL3_FREEMEM", "500000", 1);
  // The user's own home (~/.config/ql3) is never looked in by a test.
  setenv("XDG_CONFIG_HOME", (dir_ + "/.no-user-config").c_str(), 1);
  PackageConfig(cfg_);
  cfg_.ProgramParams[kSoundEffects] = 0;
  cfg_.ProgramParams[kMenuFlash] = 0;
}

// Moves back to the old directory before the temporary home is destroyed, so the process is never
// left standing in a deleted directory.
void ProgramHome::TearDown() {
  fs::current_path(oldCwd_);
  home_.reset();
  unsetenv("QL3");
  unsetenv("QL3_FREEMEM");
  unsetenv("XDG_CONFIG_HOME");
}

void ProgramHome::WriteConfig() {
  WriteConfigImage(Path("QL30.CFG"), NewConfigImage(cfg_));
}

void ProgramHome::WriteTags(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  WriteRaw(name, bytes);
}

void ProgramHome::WriteRaw(const std::string& name, const std::string& bytes) {
  home_->Write(name, bytes);
}

void ProgramHome::CopyPackageFile(const std::string& name) {
  fs::copy_file(fs::path(QL3_PACKAGE_HOME) / name, Path(name),
                fs::copy_options::overwrite_existing);
}

std::string ProgramHome::ReadRaw(const std::string& name) {
  std::ifstream in(Path(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The old console is destroyed first, and its backend with it. The new backend is reached through
// hb_ but owned by the new console once that is built.
void ProgramHome::FreshConsole(const std::function<void(RecordingBackend&)>& prepare) {
  con_.reset();
  hb_ = new RecordingBackend;
  if (prepare) prepare(*hb_);
  con_ = std::make_unique<Console>(std::unique_ptr<Backend>(hb_));
}

// Same steps as between two tests: undo the environment, make a new home with a fresh factory
// configuration, then a new console.
void ProgramHome::FreshHome() {
  TearDown();
  SetUp();
  FreshConsole();
}

int ProgramHome::RunProgram(const ProgramEntry& program, const std::vector<std::string>& args) {
  try {
    return program(*con_, args);
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

}  // namespace ql3::testing
