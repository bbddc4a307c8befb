#pragma once
namespace ql3 {
// Runs the program with its command line; returns the exit status.
int MaintMain(int argc, char** argv);
}  // namespace ql3
