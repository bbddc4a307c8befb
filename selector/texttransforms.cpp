// The text transforms of the transform menu.
#include "texttransforms.h"

#include <algorithm>
#include <vector>

#include "text_match.h"
#include "looktables.h"
#include "dialogs.h"
#include "strutil.h"

namespace ql3 {

namespace {

// Every GetWord call in this file uses this set; in mode 0 the apostrophe is added to it.
const std::string kDelimiters(DelimiterSet);

int Len(const std::string& s) { return int(s.size()); }

// A random number from 1 to n; a choice among one draws all the same.
int OneTo(const RandomDraw& draw, int n) { return 1 + draw(std::max(0, n - 1)); }

// Positions outside 1..Len count as separators, so GetWord's skipping loop stops at the end of the
// text instead of reading past it. The single character is the text searched, so any hit returns
// 1.
bool IsSeparator(const std::string& text, int pos, const std::string& separators) {
  if (pos < 1 || pos > Len(text)) return true;
  return FindAnyFolded(1, std::string(1, text[size_t(pos - 1)]), separators) > 0;
}

// Each character takes an alternative from the first row whose ch matches it; a character with no
// row is kept. A row with one alternative is used without a draw. With k alternatives, draw(k-1)
// picks an index from 0 to k-1, so Always(0) gives the first.
std::string FromTable(const std::string& text, const std::vector<LookAlikeRow>& table,
                      const RandomDraw& draw) {
  std::string out = text;
  for (char& c : out) {
    for (const auto& row : table) {
      if (row.ch != c) continue;
      const std::string& alt = row.alternatives;
      c = alt.size() > 1 ? alt[size_t(draw(int(alt.size()) - 1))] : alt[0];
      break;
    }
  }
  return out;
}

// One whole alternative of a box row, leading blanks skipped.
std::string BoxAlternative(const std::string& row, int which) {
  int n = 1;
  size_t from = 0;
  while (n < which) {
    from = row.find('*', from) + 1;
    ++n;
  }
  size_t to = row.find('*', from);
  std::string alt = row.substr(from, to == std::string::npos ? std::string::npos : to - from);
  return TrimLeft(alt);
}

// The words of `text` from GetWord in mode 0, each as start and length.
struct WordSpan {
  // start is 1-based, as GetWord reports it.
  int start, length;
};
// Gathers at most `most` words no shorter than minLength. Each call resumes right after the
// previous word, and the loop ends on an empty word or when GetWord says no word can follow.
std::vector<WordSpan> WordsOf(const std::string& text, int minLength, size_t most) {
  std::vector<WordSpan> words;
  int position = 1, start = 0, length = 0;
  bool last = false;
  while (words.size() < most) {
    std::string w = GetWord(text, position, start, length, last, 0, kDelimiters);
    if (w.empty()) break;
    if (length >= minLength) words.push_back({start, length});
    position = start + length;
    if (last) break;
  }
  return words;
}

}  // namespace

// Every draw goes through the one SystemRandom generator, so all the transforms share its
// sequence.
RandomDraw SystemDraw() {
  return [](int n) { return SystemRandom().Next(n); };
}

std::string GetWord(const std::string& text, int& position, int& start, int& length,
                    bool& lastFlag, int mode, const std::string& delimiters) {
  std::string separators = delimiters;
  if (mode != 1) separators += '\'';
  // Mode -1 replaces the whole set, so the apostrophe added just before is discarded.
  if (mode == -1) separators = " .,;:";
  lastFlag = false;
  // Skips separators. Running past the end means no word is left, and position ends at Len+1; for
  // example, starting at 3 in "ab! " ends at 5.
  while (IsSeparator(text, position, separators)) {
    ++position;
    if (position > Len(text)) {
      lastFlag = true;
      return "";
    }
  }
  // The word runs up to the next separator. position is not moved past the word, so callers
  // continue from start + length.
  start = position;
  int sep = FindAnyFolded(position, text, separators);
  int end = 0;
  if (sep == 0) {
    end = Len(text);
    lastFlag = true;
  } else {
    end = sep - 1;
    // Last is set only when the separator is the final character: "ab!" ends with last true, while
    // "ab! " ends with last false and the next call finds only blanks.
    lastFlag = sep == Len(text);
  }
  length = end - start + 1;
  return text.substr(size_t(start - 1), size_t(length));
}

std::string Invert(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

std::string CenterText(const std::string& text) {
  std::string t = Trim(text);
  // Pads with half the room left in a 50-column line, rounded down: "abc" gets (50-3)/2 = 23
  // blanks, and text of 50 or more characters gets none.
  int pad = std::max(0, (50 - Len(t)) / 2);
  return std::string(size_t(pad), ' ') + t;
}

std::string RightText(const std::string& text) {
  std::string t = Trim(text);
  return std::string(size_t(std::max(0, 50 - Len(t))), ' ') + t;
}

std::string LeftText(const std::string& text) { return Trim(text); }
std::string LowerText(const std::string& text) { return LowerCase(text); }
std::string UpperText(const std::string& text) { return UpperCase(text); }

std::string AnyCase(const std::string& text, const RandomDraw& draw) {
  std::string out = text;
  // draw(9) gives 0..9, so 5..9 upper-cases and 0..4 lower-cases. One draw is taken for every
  // character, letter or not.
  for (char& c : out) c = draw(9) > 4 ? FoldUpper(c) : FoldLower(c);
  return out;
}

std::string NoSpace(const std::string& text) {
  std::string out = text;
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

std::string NoVowels(const std::string& text) {
  std::string out = text;
  for (char v : VowelSet) ReplaceAll(out, std::string(1, v), "");
  return out;
}

std::string WideText(const std::string& text) {
  std::string out;
  // Every character, the last one too, is followed by a blank, so the result is twice as long and
  // ends in a blank.
  for (char c : text) {
    out += c;
    out += ' ';
  }
  return out;
}

std::string Jumble(const std::string& text, const RandomDraw& draw) {
  std::string out = text;
  int position = 1, start = 0, length = 0;
  bool last = false;
  for (;;) {
    std::string w = GetWord(out, position, start, length, last, 0, kDelimiters);
    if (w.empty()) break;
    // One-character words are left alone. Each character goes to a random slot that is still free,
    // drawn again while the slot is taken, so the word becomes a permutation of itself. It keeps
    // its length, which keeps later positions valid after the replace.
    if (length >= 2) {
      std::string mixed(w.size(), ' ');
      std::vector<bool> used(w.size(), false);
      for (char c : w) {
        int p = 0;
        do p = OneTo(draw, length); while (used[size_t(p - 1)]);
        used[size_t(p - 1)] = true;
        mixed[size_t(p - 1)] = c;
      }
      out.replace(size_t(start - 1), size_t(length), mixed);
    }
    position = start + length;
    // Once position reaches the final character, at most one character remains, which is too short
    // to jumble.
    if (position >= Len(out) || last) break;
  }
  return out;
}

bool SymbolCurse(std::string& text, const RandomDraw& draw) {
  std::vector<WordSpan> words = WordsOf(text, 4, 50);
  if (words.empty()) return false;
  const WordSpan& w = words[size_t(OneTo(draw, int(words.size())) - 1)];
  // k is the 1-based start in SymbolString, limited so the word's length fits. For a 5-character
  // word, OneTo(61) gives 1..61, so the slice ends at most at character 65. The replacement is as
  // long as the word, so the text keeps its length.
  int k = OneTo(draw, 65 - w.length + 1);
  text.replace(size_t(w.start - 1), size_t(w.length),
               std::string(SymbolString.substr(size_t(k - 1), size_t(w.length))));
  return true;
}

std::string GreekLetters(const std::string& text, const RandomDraw& draw) {
  return FromTable(text, GreekTable(), draw);
}

std::string AccentLetters(const std::string& text, const RandomDraw& draw) {
  return FromTable(text, AccentTable(), draw);
}

std::string BoxLetters(const std::string& text, const RandomDraw& draw) {
  const std::vector<std::string>& table = BoxTable();
  std::string out;
  for (char c : text) {
    char u = FoldUpper(c);
    // Letters A..Z, after upper-casing, map to rows 2..27 (65 - 63 = 2). Character 1 maps to row
    // 1, and anything else to row 0, which is copied unchanged.
    int row = (u >= 'A' && u <= 'Z') ? int(u) - 63 : (c == 1 ? 1 : 0);
    if (row == 0) {
      out += c;
      continue;
    }
    const std::string& alts = table[size_t(row)];
    // n stars separate n+1 alternatives, and a row without a star is used without a draw.
    int count = 1 + int(std::count(alts.begin(), alts.end(), '*'));
    out += BoxAlternative(alts, count == 1 ? 1 : OneTo(draw, count));
  }
  return out;
}

std::string Shuffle(const std::string& text, const RandomDraw& draw) {
  std::string rest = text;
  std::string head, tail;
  // One trailing delimiter and then one leading delimiter are set aside and put back around the
  // result unchanged.
  if (!rest.empty() && IsDelimiter(rest.back())) {
    tail = rest.substr(rest.size() - 1);
    rest.pop_back();
  }
  if (!rest.empty() && IsDelimiter(rest.front())) {
    head = rest.substr(0, 1);
    rest.erase(0, 1);
  }
  // The first character is lower-cased, and whichever word ends up first is capitalised at the
  // end.
  if (!rest.empty()) rest[0] = FoldLower(rest[0]);
  std::vector<std::string> words;
  int position = 1, start = 0, length = 0;
  bool last = false;
  do {
    // Mode 1 keeps apostrophes inside words. Separators between words are not collected, so inner
    // delimiters such as commas disappear.
    words.push_back(GetWord(rest, position, start, length, last, 1, kDelimiters));
    position = start + length;
  } while (!last);
  std::vector<bool> placed(words.size(), false);
  std::string out;
  for (size_t n = 1; n <= words.size(); ++n) {
    int i = 0;
    // Each output slot draws word indexes until one not yet placed comes up; a single word still
    // costs one draw(0).
    do i = OneTo(draw, int(words.size())) - 1; while (placed[size_t(i)]);
    placed[size_t(i)] = true;
    out += words[size_t(i)];
    // Words are joined by single blanks. No blank follows an empty word or the last word.
    if (n < words.size() && !words[size_t(i)].empty()) out += ' ';
  }
  if (!out.empty()) out[0] = FoldUpper(out[0]);
  return head + out + tail;
}

bool Potluck(std::string& text) {
  std::string letters;
  for (char c : text)
    if (IsLetter(c)) letters += c;
  if (letters.empty()) return false;
  // Letters are taken from the end, so they come back in reverse order while non-letters stay in
  // place: "ab-CD" becomes "dc-BA".
  size_t next = letters.size();
  for (char& c : text) {
    if (!IsLetter(c)) continue;
    char l = letters[--next];
    // Only A..Z count as upper-case here; any other letter goes through FoldLower.
    c = (c >= 'A' && c <= 'Z') ? FoldUpper(l) : FoldLower(l);
  }
  return true;
}

std::string DotBlanks(const std::string& text, const RandomDraw& draw) {
  std::string out = NoSpace(text);
  size_t blanks = text.size() - out.size();
  for (size_t i = 0; i < blanks; ++i) {
    // p ranges over 1..length of the string as it grows, and the dot is inserted before character
    // p. A dot therefore never lands after the last character unless the string is empty: " a"
    // becomes char(250) followed by "a".
    int p = OneTo(draw, std::max(1, Len(out)));
    out.insert(std::min(out.size(), size_t(p - 1)), 1, char(250));
  }
  return out;
}

std::string WordGame(const std::string& text) {
  std::string out = text;
  std::string ending;
  // One trailing delimiter is set aside and added back after the words are changed.
  if (!out.empty() && IsDelimiter(out.back())) {
    ending = out.substr(out.size() - 1);
    out.pop_back();
  }
  int position = 1, start = 0, length = 0;
  bool last = false;
  for (;;) {
    std::string w = GetWord(out, position, start, length, last, 0, kDelimiters);
    if (w.empty()) break;
    if (length < 2) {
      position = start + length;
    } else {
      // The first letter moves to the end, the word is lower-cased, "a" is appended and the new
      // first letter is capitalised: "Hello" gives "elloh" + "a", then "Elloha".
      std::string game = LowerCase(w.substr(1) + w[0]) + "a";
      game[0] = FoldUpper(game[0]);
      out.replace(size_t(start - 1), size_t(length), game);
      // The word grew by one character, so the next search starts one position further on.
      position = start + length + 1;
    }
    if (last) break;
  }
  return out + ending;
}

bool ApplyZinger(std::string& text, const std::string& zinger) {
  // Find checks for the exact "@Z@". ReplaceAll then replaces every placeholder, and the tests
  // show this includes "@z@".
  if (Find(text, "@Z@") == 0) return false;
  ReplaceAll(text, "@Z@", zinger);
  return true;
}

}  // namespace ql3
