// ExpandDateMacro: the date and time macros of a tagline.
//
// Delivery cuts an 8-character token out of the tagline ("@@DATE@/",
// "@@TIME5@", "@@DAYT@@" ...), upper-cases it and asks ExpandDateMacro for the text
// that takes its place. The clock is passed in, so the expansion depends only
// on its arguments and on the previous result kept in DateMacroState.
#pragma once

#include <string>

namespace ql3 {

// The current date and time, broken down as the system clock gives them.
// The weekday is not needed: it follows from the day number.
struct DateMacroClock {
  int year = 1980;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;   // 0..59
  int second = 0;   // 0..59
};

// What one run of the selector carries from one expansion to the next: a
// format character no table knows leaves the previous result unchanged, so
// such a token is replaced by the text of the expansion before it (an empty
// text before the first one).
struct DateMacroState {
  std::string result;
};

// Returns the expansion of `token` (8 characters, upper case): position 3
// picks the kind ("D" a date, anything else a time), position 7 the format,
// position 8 the separator of the numeric formats. "@@DAYT@@" means
// "@@TIME5@". The "@@" prefix is not checked.
std::string ExpandDateMacro(const std::string& token, const DateMacroClock& now, DateMacroState& state);

// Builds the clock from the system texts "mm-dd-yyyy" and "hh:mm:ss";
// false (and `out` untouched) when either text is not of that form.
bool DateMacroClockFromText(const std::string& date, const std::string& time, DateMacroClock& out);

// Calendar pieces the formats rest on.
bool IsLeapYear(int year);
// Days since 31 December 1979: 1 January 1980 is day 1.
long DayNumber(int year, int month, int day);
// 1 = Sunday .. 7 = Saturday, from the day number.
int WeekdayOf(long dayNumber);
// 1 January is 1.
int DayOfYear(int year, int month, int day);

}  // namespace ql3
