// The text transforms of the transform menu that need no file: pure
// functions of the tagline text (trailing blanks already removed). Those
// that draw random numbers take the draw as a parameter.
#pragma once

#include <functional>
#include <string>

namespace ql3 {

// A random integer from 0 to n.
using RandomDraw = std::function<int(int)>;
// The package's shared generator.
RandomDraw SystemDraw();

// The next word of `text` from `position` (1-based, moved past leading
// separators); `start` and `length` say where it lies, `lastFlag` that no
// word can follow. Mode 1: the delimiters only; 0: an apostrophe too;
// -1: " .,;:" instead. Letters are compared without regard to case.
std::string GetWord(const std::string& text, int& position, int& start, int& length,
                    bool& lastFlag, int mode, const std::string& delimiters);

std::string Invert(const std::string& text);
std::string CenterText(const std::string& text);
std::string RightText(const std::string& text);
std::string LeftText(const std::string& text);
std::string LowerText(const std::string& text);
std::string UpperText(const std::string& text);
std::string AnyCase(const std::string& text, const RandomDraw& draw);
std::string NoSpace(const std::string& text);
std::string NoVowels(const std::string& text);
std::string WideText(const std::string& text);
std::string Jumble(const std::string& text, const RandomDraw& draw);
std::string Shuffle(const std::string& text, const RandomDraw& draw);
// False when no word has 4 or more characters (the text is unchanged).
bool SymbolCurse(std::string& text, const RandomDraw& draw);
// Greek (G) and accented (Y) look-alikes.
std::string GreekLetters(const std::string& text, const RandomDraw& draw);
std::string AccentLetters(const std::string& text, const RandomDraw& draw);
// Box-drawing look-alikes (N); the result may be longer than the text.
std::string BoxLetters(const std::string& text, const RandomDraw& draw);
// Potluck (P): false when the text holds no letter.
bool Potluck(std::string& text);
// Shift+P: the blanks become middle dots at random places.
std::string DotBlanks(const std::string& text, const RandomDraw& draw);
// Alt+P: every word of 2 or more letters gets its first letter moved to
// its end and "a" added (hello becomes Elloha).
std::string WordGame(const std::string& text);
// Every "@Z@" (any case) replaced by the zinger when the text holds "@Z@"
// with an upper-case Z; false when it holds none.
bool ApplyZinger(std::string& text, const std::string& zinger);

}  // namespace ql3
