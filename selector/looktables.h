// The fixed character data of the transforms and the framers: look-alike
// letters, the symbol string of the curse, the vowels and the bracket pairs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql3 {

// One row of a look-alike table: a character and its alternatives.
struct LookAlikeRow {
  char ch;
  std::string alternatives;
};

// Greek look-alikes: one alternative character is taken.
const std::vector<LookAlikeRow>& GreekTable();
// Accented look-alikes: one alternative character is taken.
const std::vector<LookAlikeRow>& AccentTable();
// Box-drawing look-alikes, rows 1 to 27 (index 0 unused): row 1 for the
// smiley (code 1), rows 2 to 27 for A to Z; whole alternatives separated
// by "*".
const std::vector<std::string>& BoxTable();

// The 65 characters that overwrite a cursed word.
extern const std::string_view SymbolString;
inline constexpr std::string_view VowelSet = "AEIOUY";

// The partner of a bracket character (( and ), < and >, the left and right
// box-drawing pieces ...), or the character itself when it has none.
char BracketPartner(char c);
bool HasBracketPartner(char c);

// Only these 52 count as letters for the transforms.
inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace ql3
