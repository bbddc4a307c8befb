// Text services. Texts are CP437 byte strings; positions are 1-based.
// Case folding touches only a-z / A-Z, never accented characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ql3 {

// The one upper-case fold, for characters and key codes alike: a-z become
// A-Z; accented letters and extended (negative) key codes stay as they are.
inline int FoldUpper(int code) { return (code >= 'a' && code <= 'z') ? code - 32 : code; }
inline char FoldUpper(char c) { return static_cast<char>(FoldUpper(int(c))); }
inline char FoldLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
std::string UpperCase(std::string s);
std::string LowerCase(std::string s);
std::string TrimLeft(const std::string& s);   // leading blanks
std::string TrimRight(const std::string& s);  // trailing blanks
std::string Trim(const std::string& s);
// Pads with blanks or cuts to exactly `width` characters.
std::string PadTo(const std::string& s, size_t width);
// Non-negative numbers get one leading blank, negative ones a "-".
std::string NumberToText(long n);

// Code of the character at `pos`, or -1 when pos is 0 or beyond the end.
int CharAt(const std::string& s, int pos);
// Replaces the character at `pos`; false (and nothing done) when out of range.
bool SetCharAt(std::string& s, int pos, int code);

// First position of `pat` (case-sensitive); an empty pattern is found at 1
// of a non-empty text; 0 when not found.
int Find(const std::string& text, const std::string& pat);
// Letters folded, "?" matches any one character. 0 when not found.
int FindFolded(int start, const std::string& text, const std::string& pat);
// Searching backwards: the last match that starts at or before `start`
// (-1 = from the end); 0 when none.
int FindFoldedBack(int start, const std::string& text, const std::string& pat);
// Non-overlapping matches.
int CountFolded(const std::string& text, const std::string& pat);
// First position at or after `start` of any character of `set`; 0 if none.
int FindAny(int start, const std::string& text, const std::string& set);
// Last position at or before `start` (-1 = the end) of any character of `set`.
int FindAnyBack(int start, const std::string& text, const std::string& set);
int FindAnyFolded(int start, const std::string& text, const std::string& set);

void Reverse(std::string& s);
// Characters not in the table are upper-cased when they are a-z.
std::string Translate(const std::string& s, const std::vector<std::pair<uint8_t, uint8_t>>& table);

// The field parser: a delimiter set once, a position reset to 0.
class FieldParser {
 public:
  explicit FieldParser(char delimiter) : delim_(delimiter) {}
  void Reset() { pos_ = 0; }
  std::string Next(const std::string& text);
  size_t Position() const { return pos_; }

 private:
  char delim_;
  size_t pos_ = 0;
};

// The three-state generator of the package. Before any seed the states are
// 7397, 29447 and 802.
class Random {
 public:
  void Seed(uint16_t s);
  int Next(int n);  // 0..n
  uint16_t State(int i) const { return static_cast<uint16_t>(s_[i - 1]); }

 private:
  uint32_t s_[3] = {7397, 29447, 802};
};
Random& SystemRandom();  // the generator the programs share

// Sorts `count` records of `recSize` bytes in place by the key at 1-based
// `keyPos` of `keyLen` bytes: unsigned bytes, a-z folded to A-Z, ascending.
void SortRecords(char* records, size_t count, size_t recSize, size_t keyPos, size_t keyLen);
int CompareKeys(const char* a, const char* b, size_t len);

// Whether `path` is a valid DOS path name.
bool ValidPathName(const std::string& path);

// A message that must fit `width` characters: its longest path (a word with
// a "/") is shortened from the left with "...", keeping the file's name, and
// the name's own start goes too when even that is not enough. A message
// without a path, or one that fits, is returned as it is.
std::string ShortenPathToFit(const std::string& text, size_t width);

}  // namespace ql3
