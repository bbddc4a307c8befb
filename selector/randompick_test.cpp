// The key sequence Gruvo types for the transform menu.
#include <gtest/gtest.h>

#include <set>

#include "gadgets.h"

namespace ql3 {
namespace {

TEST(GruvoKeys, BThenFiveToTenLettersOfTheSetThenEnter) {
  const std::string letters = kGruvoLetters;
  ASSERT_EQ(letters.size(), 18u);
  std::set<size_t> lengths;
  std::set<char> used;
  for (uint16_t seed = 0; seed < 256; ++seed) {
    Random rng;
    rng.Seed(seed);
    std::vector<int> keys = GruvoKeys(rng);
    ASSERT_GE(keys.size(), 7u);
    ASSERT_LE(keys.size(), 12u);
    EXPECT_EQ(keys.front(), 'B');
    EXPECT_EQ(keys.back(), key::kEnter);
    lengths.insert(keys.size() - 2);
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
      ASSERT_NE(letters.find(char(keys[i])), std::string::npos) << keys[i];
      used.insert(char(keys[i]));
    }
  }
  // Every length and every letter of the set comes up.
  EXPECT_EQ(lengths, (std::set<size_t>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(used.size(), letters.size());
}

}  // namespace
}  // namespace ql3
