/*
 * Tests PlayJukebox against tune files written into a temporary directory. They cover the layout
 * check over good and bad files, and that every tune can be drawn with its title exactly as read.
 * They also check that the verdict and the tune count are kept per file name until another name is
 * asked for.
 */
#include "jukebox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "strutil.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

// Ends every line with CR LF, the last one too, so a final "[EOF]" counts as a whole line.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Three lines before "[EOF]" still pass, because a trailing title without its tune simply makes no
// pair. A title followed straight by "[EOF]" leaves no pair at all and fails.
TEST(Jukebox, ChecksTheFileLayout) {
  struct Case {
    const char* what;
    std::string bytes;
    bool error;
  } cases[] = {
      {"one tune", CrLf({"[One]", "CDE", "[EOF]"}), false},
      {"LF line ends", "[One]\nCDE\n[EOF]\n", false},
      {"CR line ends", "[One]\rCDE\r[EOF]\r", false},
      {"blanks around title and [EOF]", CrLf({"  [One]  ", "CDE", " [EOF] ", "junk ]"}), false},
      {"title without a tune before [EOF]", CrLf({"[One]", "CDE", "[Two]", "[EOF]"}), false},
      {"[EOF] first", CrLf({"[EOF]", "[One]", "CDE"}), true},
      {"no [EOF]", CrLf({"[One]", "CDE"}), true},
      {"[EOF] after the last CR LF", CrLf({"[One]", "CDE"}) + "[EOF]", true},
      {"tune holding ]", CrLf({"[One]", "CD]E", "[EOF]"}), true},
      {"tune holding [", CrLf({"[One]", "C[DE", "[EOF]"}), true},
      {"title without brackets", CrLf({"One", "CDE", "[EOF]"}), true},
      {"title open at the end", CrLf({"[One", "CDE", "[EOF]"}), true},
      {"only a title", CrLf({"[One]", "[EOF]"}), true},
      {"empty file", "", true},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    std::string path = dir.Write("T.TUN", c.bytes);
    // Each case gets a fresh state, so every file is checked rather than judged by the previous
    // case's verdict under the same path.
    JukeboxState st;
    std::string title, tune;
    PlayJukebox(st, path, title, tune);
    EXPECT_EQ(st.error, c.error) << c.what;
    if (!c.error) {
      EXPECT_EQ(Trim(title), "[One]") << c.what;
      EXPECT_EQ(tune, "CDE") << c.what;
    }
  }
}

TEST(Jukebox, TitleAsReadAndEveryTuneDrawn) {
  testing::TempDir dir;
  // The blanks around " [A] " pass the check but stay in the title that is returned.
  std::string path = dir.Write("T.TUN", CrLf({" [A] ", "C", "[B]", "D", "[C]", "E", "[EOF]"}));
  JukeboxState st;
  std::set<std::string> seen;
  // Sixty draws from three tunes are taken as enough to meet each one.
  for (int i = 0; i < 60; ++i) {
    std::string title, tune;
    PlayJukebox(st, path, title, tune);
    ASSERT_FALSE(st.error);
    seen.insert(title + "=" + tune);
  }
  EXPECT_EQ(st.tunes, 3);
  EXPECT_EQ(seen, (std::set<std::string>{" [A] =C", "[B]=D", "[C]=E"}));
}

TEST(Jukebox, AFileIsCheckedOncePerRunUntilAnotherFileIsAskedFor) {
  testing::TempDir dir;
  std::string good = dir.Write("G.TUN", CrLf({"[One]", "CDE", "[EOF]"}));
  std::string bad = dir.Write("B.TUN", CrLf({"[One]", "CDE"}));
  JukeboxState st;
  std::string title, tune;
  PlayJukebox(st, bad, title, tune);
  EXPECT_TRUE(st.error);
  // Repaired under the same name, the file keeps its failed verdict until another name is asked
  // for in between.
  dir.Write("B.TUN", CrLf({"[Fixed]", "C", "[EOF]"}));
  PlayJukebox(st, bad, title, tune);
  EXPECT_TRUE(st.error);  // the same file: the old verdict stands
  PlayJukebox(st, good, title, tune);
  EXPECT_FALSE(st.error);
  // A good file's count stands too: a second tune added later is never drawn.
  dir.Write("G.TUN", CrLf({"[One]", "CDE", "[Two]", "FGA", "[EOF]"}));
  for (int i = 0; i < 20; ++i) {
    PlayJukebox(st, good, title, tune);
    EXPECT_EQ(title, "[One]");
  }
  PlayJukebox(st, bad, title, tune);  // back to the other file: checked afresh
  EXPECT_FALSE(st.error);
  EXPECT_EQ(title, "[Fixed]");
}

}  // namespace
}  // namespace ql3
