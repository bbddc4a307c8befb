#include "home.h"

#include <pwd.h>
#include <unistd.h>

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

HomeLocation FindHome(const std::string& envValue, const std::string& ownPath,
                      const std::string& userHome) {
  if (!envValue.empty()) {
    HomeLocation at = LookIn(AsPrefix(envValue));
    if (at.found) return at;
  }
  HomeLocation here = LookIn("");
  if (here.found) return here;
  HomeLocation own = LookIn(AsPrefix(ownPath));
  if (own.found || userHome.empty()) return own;
  HomeLocation user = LookIn(AsPrefix(userHome));
  // Nowhere: the own directory is named, as it always was.
  return user.found ? user : own;
}

HomeLocation FindHome() { return FindHome(Environment("QL3"), OwnPath(), UserConfigHome()); }

std::string UserConfigHome(const std::string& xdgConfigHome, const std::string& homeDir) {
  // Relative values are to be ignored, as the base directory rules say.
  if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/')
    return AsPrefix(xdgConfigHome) + "ql3/";
  if (!homeDir.empty() && homeDir.front() == '/') return AsPrefix(homeDir) + ".config/ql3/";
  return std::string();
}

std::string UserConfigHome() {
  std::string homeDir = Environment("HOME");
  if (homeDir.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
      homeDir = pw->pw_dir;
  }
  return UserConfigHome(Environment("XDG_CONFIG_HOME"), homeDir);
}

}  // namespace ql3
