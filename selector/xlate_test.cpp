/*
 * Tests CheckXlateFile and XlateText: a ROT13 table is accepted whatever line end follows it and
 * translates letters both ways, and each broken table gives exactly the expected messages, in
 * order.
 */
#include "xlate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ql3 {
namespace {

// Capital number i maps through slot i and small letter i through slot 26 + i; each half is
// rotated by 13, so the table undoes itself.
const std::string kRot13 = "NOPQRSTUVWXYZABCDEFGHIJKLMnopqrstuvwxyzabcdefghijklm";
const std::string kNotFound = " QL3.XLT file not found. Can't Xlate. ";
const std::string kIncomplete = " Incomplete Xlate table. Can't Xlate. ";
std::string Missing(char c) { return " Missing letter in Xlate table: " + std::string(1, c) + " "; }

TEST(Xlate, RotateByThirteenBothWays) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    XlateCheck c = CheckXlateFile(kRot13 + end + "second line");
    // The failing line end is named by the code of its first byte.
    EXPECT_TRUE(c.usable) << int(end[0]);
    EXPECT_TRUE(c.messages.empty()) << int(end[0]);
  }
  // H is index 7 and slot 7 holds U; e is index 4, and slot 30 holds r.
  std::string once = XlateText(kRot13, "Hello, World!");
  EXPECT_EQ(once, "Uryyb, Jbeyq!");
  EXPECT_EQ(XlateText(kRot13, once), "Hello, World!");
  // Only A-Z and a-z change.
  EXPECT_EQ(XlateText(kRot13, "09 .,\x82\x8E"), "09 .,\x82\x8E");
}

TEST(Xlate, EveryFailureAndItsMessages) {
  std::string doubled = kRot13;
  // The check only looks for each letter being present, so a duplicate shows up as the letter it
  // pushed out.
  doubled[3] = 'N';  // Q is gone, N twice
  std::string noLK = kRot13;
  noLK[24] = 'a';  // Y's slot gives up L
  noLK[23] = 'b';  // X's slot gives up K
  struct Case {
    const char* what;
    std::optional<std::string> file;
    std::vector<std::string> messages;
  } cases[] = {
      {"no file", std::nullopt, {kNotFound}},
      {"53 characters", kRot13 + "x\r\n", {kIncomplete}},
      {"one letter twice", doubled, {Missing('Q')}},
      {"L reported before K", noLK, {Missing('L')}},
      {"empty file", std::string(), {kIncomplete, Missing('A')}},
      {"line ends at the first CR", kRot13.substr(0, 30) + "\r" + kRot13.substr(30),
       {kIncomplete, Missing('a')}},
      {"line ends at the first LF", kRot13.substr(0, 30) + "\n" + kRot13.substr(30),
       {kIncomplete, Missing('a')}},
  };
  // Every case must fail; a line cut at 30 characters holds all capitals but only n to q, so a is
  // the first missing letter, and the scan stops at the first missing one.
  for (const auto& c : cases) {
    XlateCheck r = CheckXlateFile(c.file);
    EXPECT_FALSE(r.usable) << c.what;
    EXPECT_EQ(r.messages, c.messages) << c.what;
  }
}

}  // namespace
}  // namespace ql3
