/*
 * Tests where FindHome settles among the QL3 value, the current directory, the program's own
 * directory and the user's configuration home, and how UserConfigHome builds that last one. Each
 * test makes temporary directories, enters one with InDirectory and places QL30.CFG files so that
 * exactly the wanted step of the search finds one.
 */
#include "home.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_dir.h"

namespace ql3 {
namespace {

using testing::TempDir;

// Runs the test in a directory of its own, going back afterwards.
class InDirectory {
 public:
  // The old directory is taken before the change so the destructor can return there.
  explicit InDirectory(const std::string& dir) {
    char buf[4096];
    if (getcwd(buf, sizeof buf) != nullptr) old_ = buf;
    EXPECT_EQ(chdir(dir.c_str()), 0);
  }
  ~InDirectory() { EXPECT_EQ(chdir(old_.c_str()), 0); }

 private:
  std::string old_;
};

struct Dirs {
  // env stands for the QL3 value, cwd is the one entered, own plays the program's own directory.
  TempDir env, cwd, own;
};

TEST(Home, TheVariableComesFirstAndGetsItsSlash) {
  Dirs d;
  d.env.Write("QL30.CFG", "");
  d.cwd.Write("QL30.CFG", "");
  InDirectory here(d.cwd.Dir());
  // Both spellings must give the same home ending in "/", since FindHome adds the slash itself.
  std::string envDir = d.env.Dir().substr(0, d.env.Dir().size() - 1);  // no slash
  for (const std::string& value : {envDir, d.env.Dir()}) {
    HomeLocation at = FindHome(value, d.own.Dir());
    EXPECT_EQ(at.home, d.env.Dir());
    EXPECT_EQ(at.configPath, d.env.Path("QL30.CFG"));
    EXPECT_TRUE(at.found);
  }
}

TEST(Home, TheCurrentDirectoryComesNext) {
  Dirs d;
  d.cwd.Write("ql30.cfg", "");  // found in any case, under its own spelling
  d.own.Write("QL30.CFG", "");
  InDirectory here(d.cwd.Dir());
  // An env directory without the file and an empty value both fall through to the current
  // directory, whose home is "" and whose path is just the name as spelt on disk.
  for (const std::string& value : {d.env.Dir(), std::string()}) {
    HomeLocation at = FindHome(value, d.own.Dir());
    EXPECT_EQ(at.home, "");
    EXPECT_EQ(at.configPath, "ql30.cfg");
    EXPECT_TRUE(at.found);
  }
}

TEST(Home, TheOwnDirectoryComesLast) {
  Dirs d;
  InDirectory here(d.cwd.Dir());
  // No file anywhere: the own directory is still named, with the canonical spelling and found
  // false.
  HomeLocation missing = FindHome(d.env.Dir(), d.own.Dir());
  EXPECT_EQ(missing.home, d.own.Dir());
  EXPECT_EQ(missing.configPath, d.own.Path("QL30.CFG"));
  EXPECT_FALSE(missing.found);

  d.own.Write("Ql30.Cfg", "");
  d.env.Mkdir("QL30.CFG");  // a directory of that name is no configuration file
  // The env directory still loses to own, whose file is found under its mixed-case spelling.
  HomeLocation at = FindHome(d.env.Dir(), d.own.Dir());
  EXPECT_EQ(at.home, d.own.Dir());
  EXPECT_EQ(at.configPath, d.own.Path("Ql30.Cfg"));
  EXPECT_TRUE(at.found);

  // An own directory the host does not tell means the current directory.
  HomeLocation none = FindHome("", "");
  EXPECT_EQ(none.home, "");
  // With an empty prefix the path is the bare name.
  EXPECT_EQ(none.configPath, "QL30.CFG");
  EXPECT_FALSE(none.found);
}

TEST(Home, TheUsersConfigurationHomeComesAfterTheOwnDirectory) {
  Dirs d;
  TempDir user;
  user.Write("QL30.CFG", "");
  InDirectory here(d.cwd.Dir());
  // Nothing in env, cwd or own, so the fourth place answers.
  HomeLocation at = FindHome(d.env.Dir(), d.own.Dir(), user.Dir());
  EXPECT_EQ(at.home, user.Dir());
  EXPECT_TRUE(at.found);

  d.own.Write("QL30.CFG", "");
  // Once own holds the file it wins over the user's home.
  EXPECT_EQ(FindHome("", d.own.Dir(), user.Dir()).home, d.own.Dir());

  // Found nowhere: the own directory is the one named.
  TempDir empty;
  // The env directory, which has no file, serves as the user home here, so own is still the one
  // named.
  HomeLocation none = FindHome("", empty.Dir(), d.env.Dir());
  EXPECT_EQ(none.home, empty.Dir());
  EXPECT_FALSE(none.found);
}

TEST(Home, TheUsersConfigurationHomeFollowsTheBaseDirectoryRules) {
  struct Case {
    // An absolute XDG value gets "ql3/" without doubling its slash; an empty or relative one falls
    // back to HOME's ".config/ql3/"; an empty or relative HOME then gives "".
    const char *xdg, *home, *want;
  } cases[] = {
      {"/x/conf", "/home/u", "/x/conf/ql3/"},
      {"/x/conf/", "/home/u", "/x/conf/ql3/"},
      {"", "/home/u", "/home/u/.config/ql3/"},
      {"relative/conf", "/home/u/", "/home/u/.config/ql3/"},
      {"", "", ""},
      {"", "relative", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserConfigHome(c.xdg, c.home), c.want) << c.xdg << " | " << c.home;
}

}  // namespace
}  // namespace ql3
