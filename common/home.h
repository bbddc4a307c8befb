// Where the programs find their configuration file QL30.CFG, and with it
// the home directory.
#pragma once

#include <string>

namespace ql3 {

struct HomeLocation {
  std::string home;        // empty (the current directory) or ending with "/"
  std::string configPath;  // home + the configuration file's name as found
  bool found = false;      // whether the configuration file is there
};

// Looks in the directory named by the environment variable QL3, then in
// the current directory, then in the program's own directory.
HomeLocation FindHome();
// The same search with the variable's value and the own directory given.
HomeLocation FindHome(const std::string& envValue, const std::string& ownPath);

}  // namespace ql3
