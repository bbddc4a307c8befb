// A ready home from the package data: `ql3 --init DIR`.
#pragma once

#include <string>

namespace ql3 {

// The folder of the package data (factory QL30.CFG, sample tag, frame, tune
// and translation files): share/ql3 beside the programs' bin/, the build
// tree's data/home, or where the build was to install it; empty when none
// holds a QL30.CFG.
std::string PackageDataDir();

// Makes `dir` (created when missing) a home: the package data copied in,
// files already there kept, and QL30.CFG written last with its TagDirectory
// the absolute `dir`. Never writes over an existing QL30.CFG. On failure
// `message` says why; on success it says what was made.
bool InitHome(const std::string& dir, const std::string& dataDir, std::string& message);

}  // namespace ql3
