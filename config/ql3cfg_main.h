#pragma once
namespace ql3 {
// Runs the program with its command line; returns the exit status.
int ConfigMain(int argc, char** argv);
}  // namespace ql3
