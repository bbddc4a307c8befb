// ql3cfg run in a temporary home on the headless console, with the
// package's screen pictures and logos.
#pragma once

#include <string>
#include <vector>

#include "program_home.h"
#include "ql3cfg.h"

namespace ql3::testing {

class CfgHome : public ProgramHome {
 protected:
  void SetUp() override {
    ProgramHome::SetUp();
    cfg_.TagDirectory = dir_;
    CopyPackageFile("QL3CFG.SCR");
    CopyPackageFile("QL3CFG.LGO");
  }

  int Run(const std::vector<std::string>& args = {}) { return RunProgram(RunConfig, args); }

  // Byte at a 1-based position of QL30.CFG.
  int CfgByte(int pos) { return uint8_t(ReadRaw("QL30.CFG").at(size_t(pos - 1))); }
  // Whether a screen shown during the run held `text` on `row`.
  bool Showed(int row, const std::string& text) { return hb_->Saw(text, row); }
};

}  // namespace ql3::testing
