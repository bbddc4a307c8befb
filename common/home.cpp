#include "home.h"

#include "sysfile.h"
#include "system.h"

namespace ql3 {

namespace {

constexpr const char* kConfigName = "QL30.CFG";

// The configuration file in `home`, spelt as it is on disk when it exists.
HomeLocation LookIn(const std::string& home) {
  HomeLocation at;
  at.home = home;
  at.configPath = ResolvePath(home + kConfigName);
  at.found = FileLength(at.configPath) >= 0;
  return at;
}

// A directory as a prefix: empty stays empty, anything else ends with "/".
std::string AsPrefix(const std::string& dir) {
  return dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

}  // namespace

HomeLocation FindHome(const std::string& envValue, const std::string& ownPath) {
  if (!envValue.empty()) {
    HomeLocation at = LookIn(AsPrefix(envValue));
    if (at.found) return at;
  }
  HomeLocation here = LookIn("");
  if (here.found) return here;
  return LookIn(AsPrefix(ownPath));
}

HomeLocation FindHome() { return FindHome(Environment("QL3"), OwnPath()); }

}  // namespace ql3
