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
// the current directory, then in the program's own directory, then in the
// user's configuration home (UserConfigHome).
HomeLocation FindHome();
// The same search with the variable's value and the directories given
// (each empty or ending with "/"; an empty one is not looked in, except
// that an empty own directory means the current one).
HomeLocation FindHome(const std::string& envValue, const std::string& ownPath,
                      const std::string& userHome = std::string());

// Where a Linux user keeps the programs' home: $XDG_CONFIG_HOME/ql3/, or
// ~/.config/ql3/ when that is unset, empty or not absolute. Empty when
// neither variable gives a directory.
std::string UserConfigHome(const std::string& xdgConfigHome, const std::string& homeDir);
std::string UserConfigHome();

}  // namespace ql3
