#include "framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_file.h"
#include "temp_dir.h"

namespace ql3 {
namespace {

using testing::TempDir;

TEST(Framer, WhichLinesAreDefinitions) {
  struct Case {
    const char* line;
    bool ok;
  } cases[] = {
      {" 20<((", true},        // blank marker: the right part is mirrored
      {"|11=|=", true},
      {"|00|x", true},         // marker as the first template character
      {" 20", false},          // too short
      {"|10|", false},         // marker not blank: template of 2 or more
      {"|10ab", false},        // marker missing from the template
      {"|x0a|b", false},       // gap not a digit
      {"|12a|b", false},       // repeat flag not 0 or 1
      {"Comment: frames", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFrameDefinition(c.line), c.ok) << c.line;
  std::string forty = "|10" + std::string(17, '<') + "|" + std::string(19, '>');
  ASSERT_EQ(forty.size(), 40u);
  EXPECT_TRUE(IsFrameDefinition(forty));
  EXPECT_FALSE(IsFrameDefinition(forty + ">"));
}

TEST(Framer, FramedLines) {
  struct Case {
    const char* definition;
    std::string text, out;
    bool partial;
  } cases[] = {
      {" 20<((", "Hi", "<((  Hi  ))>", false},
      {"|11=|=", "0123456789", std::string(19, '=') + " 0123456789 " + std::string(19, '='),
       false},
      {"|11<-|->", "Hi", "<-<-<-<-<-<-<-<-<-<-<- Hi ->->->->->->->->->->->", false},
      {"|00[|]", "abc", "[abc]", false},
      {" 30\xDD\xDA", "x", "\xDD\xDA   x   \xBF\xDE", false},
      {"|90<<<<<<<<<<<<<<<<<<|>>>>>>>>>>>>>>>>>>", "twelve chars", "", true},
      {"|11ab|cd", std::string(47, 'x'), "", true},  // no copy left to remove
  };
  for (const auto& c : cases) {
    bool partial = !c.partial;
    EXPECT_EQ(FrameWith(c.definition, c.text, partial), c.out) << c.definition;
    EXPECT_EQ(partial, c.partial) << c.definition;
  }
  // The repeat grows to 25 copies each side before it shrinks to fit.
  bool partial = false;
  EXPECT_EQ(FrameWith("|01=|=", "", partial).size(), 50u);
  EXPECT_EQ(MirrorText("<[{(/\x10\xAE"), "\xAF\x11\\)}]>");
}

TEST(Framer, ReadsTheFileOnceAndFramesWithEachDefinition) {
  TempDir dir;
  std::string path = dir.Write(
      "A.FRM",
      "Frames of our own\r\n|10<|>\r\n\r\n 00(( \r\n|10@cr@|@LF@\r\n|10[|]\x1A");
  FramerCache cache;
  std::vector<std::string> out;
  int index = 0;
  bool last = false, partial = false;
  while (!last) {
    std::string line;
    FRAMER(cache, path, "Hi", line, index, last, partial);
    out.push_back(line);
  }
  // The last line has no CR LF: it is not a definition.
  EXPECT_EQ(out, (std::vector<std::string>{"< Hi >", "((Hi))", "\r Hi \n"}));
  EXPECT_EQ(index, 3);
  // Cached: the file is not read again while the name stays.
  dir.Write("A.FRM", "");
  index = 0;
  std::string line;
  FRAMER(cache, path, "Yo", line, index, last, partial);
  EXPECT_EQ(line, "< Yo >");
  EXPECT_FALSE(last);
}

TEST(Framer, FrameFilesWithLfOrCrLineEnds) {
  TempDir dir;
  for (const std::string end : {"\n", "\r"}) {
    std::string path = dir.Write("L.FRM", "Frames" + end + "|10<|>" + end + " 00(( " + end);
    FramerCache cache;
    std::string line;
    int index = 0;
    bool last = false, partial = false;
    FRAMER(cache, path, "Hi", line, index, last, partial);
    EXPECT_EQ(line, "< Hi >") << int(end[0]);
    FRAMER(cache, path, "Hi", line, index, last, partial);
    EXPECT_EQ(line, "((Hi))") << int(end[0]);
    EXPECT_TRUE(last);
  }
}

TEST(Framer, AFileWithoutDefinitionsChangesNothing) {
  TempDir dir;
  std::string path = dir.Write("B.FRM", "Only words here\r\nAnd more words\r\n");
  FramerCache cache;
  std::string line = "unchanged";
  int index = 0;
  bool last = false, partial = true;
  FRAMER(cache, path, "Hi", line, index, last, partial);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(line, "unchanged");
  EXPECT_FALSE(last);
  EXPECT_TRUE(partial);
}

TEST(Framer, AtMostOneHundredDefinitions) {
  std::vector<std::string> lines(150, "|10<|>");
  EXPECT_EQ(FrameDefinitions(lines).size(), 100u);
}

TEST(GetFrmf, CyclesThroughTheFrameFilesAndWraps) {
  TempDir dir;
  dir.Write("b.frm", "");
  dir.Write("A.FRM", "");
  dir.Write("C.FRM", "");
  dir.Write("D.TAG", "");
  FileCycle list;
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) got.push_back(NextFrameFile(list, dir.Dir()));
  EXPECT_EQ(got, (std::vector<std::string>{dir.Dir() + "A.FRM", dir.Dir() + "b.frm",
                                           dir.Dir() + "C.FRM", dir.Dir() + "A.FRM"}));
  // Listed once: a new file is not seen.
  dir.Write("AA.FRM", "");
  EXPECT_EQ(NextFrameFile(list, dir.Dir()), dir.Dir() + "b.frm");

  TempDir empty;
  FileCycle none;
  EXPECT_EQ(NextFrameFile(none, empty.Dir()), "");
  empty.Write("X.FRM", "");
  EXPECT_EQ(NextFrameFile(none, empty.Dir()), "");
}

}  // namespace
}  // namespace ql3
