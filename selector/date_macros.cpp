/*
 * Turns an upper-case 8-character macro token and a broken-down clock into the text that replaces
 * it, and holds the calendar arithmetic the formats need. ExpandDateMacro pads the token and reads
 * the kind, format and separator from fixed positions. It hands them to ExpandDate or ExpandTime,
 * each of which builds every field up front and lets a switch pick the layout. Weekdays follow
 * from a day number counted from 31 December 1979, and a format neither switch knows leaves
 * DateMacroState untouched so the previous result is returned again.
 */
#include "date_macros.h"

#include <cstdio>

namespace ql3 {

namespace {

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};

constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// Entry m holds the length of month m - 1; March's entry grows in a leap year.
constexpr int kPrecedingMonthDays[12] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};

// Zero-padded to `width` digits, as the clock texts write their fields.
std::string Digits(long n, int width) {
  char buf[24];
  // The width comes from the argument and is only a minimum: a longer number is written whole, not
  // cut.
  std::snprintf(buf, sizeof buf, "%0*ld", width, n);
  return buf;
}

// A number with one leading blank, as the formats write counts and hours.
std::string Blanked(long n) { return " " + std::to_string(n); }

// Right-aligned in `width` positions; wider numbers take what they need.
std::string RightAligned(long n, int width) {
  std::string s = std::to_string(n);
  if (s.size() < size_t(width)) s.insert(0, size_t(width) - s.size(), ' ');
  return s;
}

// Keeps a 1-based index inside 1..count, so an out-of-range month or weekday names the nearest end
// instead of reading outside the tables; month 13 gives December.
int ClampIndex(int value, int count) {
  if (value < 1) return 1;
  return value > count ? count : value;
}

std::string MonthName(int month) { return kMonthNames[ClampIndex(month, 12) - 1]; }
std::string DayName(int weekday) { return kDayNames[ClampIndex(weekday, 7) - 1]; }

// The date formats; false when `format` is none of them.
bool ExpandDate(char format, char sep, const DateMacroClock& now, std::string& out) {
  const std::string mm = Digits(now.month, 2);
  const std::string dd = Digits(now.day, 2);
  const std::string yyyy = Digits(now.year, 4);
  const std::string yy = Digits(now.year % 100, 2);
  const long dayNumber = DayNumber(now.year, now.month, now.day);
  const std::string monthName = MonthName(now.month);
  const std::string dayName = DayName(WeekdayOf(dayNumber));
  const std::string shortDate = monthName.substr(0, 3) + " " + dd + ", " + yyyy;
  switch (format) {
    case '@': out = mm + sep + dd + sep + yy; return true;
    case '1': out = mm + sep + dd + sep + yyyy; return true;
    case '2': out = dd + sep + mm + sep + yy; return true;
    case '3': out = dd + sep + mm + sep + yyyy; return true;
    case '4': out = shortDate; return true;
    case '5': out = shortDate + ", " + dayName.substr(0, 3); return true;
    case '6': out = dayName + ", " + monthName + " " + dd + ", " + yyyy; return true;
    case '7': out = RightAligned(dayNumber, 5) + " days since 12/31/79"; return true;
    case '8':
      out = "day" + Blanked(DayOfYear(now.year, now.month, now.day)) + ", " + yyyy;
      return true;
    default: return false;
  }
}

// The time formats; false when `format` is none of them.
bool ExpandTime(char format, char sep, const DateMacroClock& now, std::string& out) {
  const std::string hh = Digits(now.hour, 2);
  const std::string mi = Digits(now.minute, 2);
  const std::string ss = Digits(now.second, 2);
  // Hours 12 to 23 count from 0 again, so noon reads " 0:30 PM".
  const std::string hour12 = Blanked(now.hour > 11 ? now.hour - 12 : now.hour);
  const std::string suffix = now.hour < 12 ? " AM" : " PM";
  // Clock-face hour 1..12: hours 0 and 12 both show 12, hour 17 shows 5.
  const int faceHour = now.hour % 12 == 0 ? 12 : now.hour % 12;
  // One mark per five minutes, with minutes 0 to 4 on the 12; 17:05 gives 1, 13:30 gives 6.
  const int faceMinute = now.minute / 5 == 0 ? 12 : now.minute / 5;
  switch (format) {
    case '@': out = hh + sep + mi + sep + ss; return true;
    case '1': out = hh + sep + mi; return true;
    case '2': out = hour12 + sep + mi + sep + ss + suffix; return true;
    case '3': out = hour12 + sep + mi + suffix; return true;
    case '4':
      out = std::to_string(long(now.hour) * 3600 + now.minute * 60 + now.second) +
            " seconds since midnight";
      return true;
    case '5':
      out = "Little Hand on the" + Blanked(faceHour) + ", Big Hand on the" + Blanked(faceMinute);
      return true;
    default: return false;
  }
}

// Parses exactly `width` decimal digits at `pos`.
bool ParseDigits(const std::string& s, size_t pos, size_t width, int& value) {
  int v = 0;
  // Running past the end of `s` or meeting a non-digit fails, and `value` is written only once
  // every digit has passed.
  for (size_t i = pos; i < pos + width; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  value = v;
  return true;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DayOfYear(int year, int month, int day) {
  int sum = day;
  // Adds the lengths of the months before `month`. The leap day joins once the loop reaches March,
  // so 5 March 2024 gives 5 + 0 + 31 + 28 + 1 = 65, while 29 February stays 31 + 29 = 60.
  for (int m = 1; m <= ClampIndex(month, 12); ++m) {
    sum += kPrecedingMonthDays[m - 1];
    if (m == 3 && IsLeapYear(year)) ++sum;
  }
  return sum;
}

long DayNumber(int year, int month, int day) {
  long n = DayOfYear(year, month, day);
  // Years from 1980 up add their lengths and years before 1980 subtract theirs, so at most one
  // loop runs; 31 December 1979 gives 365 - 365 = 0.
  for (int y = 1980; y < year; ++y) n += IsLeapYear(y) ? 366 : 365;
  for (int y = year; y < 1980; ++y) n -= IsLeapYear(y) ? 366 : 365;
  return n;
}

// Day 0 is a Monday, so adding 1 puts Sundays at 0, and the second +7 keeps negative day numbers
// in 0..6. Day 1 (1 January 1980) gives 3, Tuesday.
int WeekdayOf(long dayNumber) { return int(((dayNumber + 1) % 7 + 7) % 7) + 1; }

std::string ExpandDateMacro(const std::string& token, const DateMacroClock& now, DateMacroState& state) {
  std::string t = token;
  // Shorter tokens are padded with blanks and longer ones cut, so positions 3, 7 and 8 always
  // exist; a missing separator becomes a blank.
  t.resize(8, ' ');
  // Remapped before the kind is read: its third character is 'D', so left alone it would expand as
  // date format '@'.
  if (t == "@@DAYT@@") t = "@@TIME5@";
  const char format = t[6];
  const char sep = t[7];
  std::string out;
  const bool known = t[2] == 'D' ? ExpandDate(format, sep, now, out)
                                 : ExpandTime(format, sep, now, out);
  if (known) state.result = out;
  return state.result;
}

bool DateMacroClockFromText(const std::string& date, const std::string& time, DateMacroClock& out) {
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
  // Parsed into a copy so `out` stays untouched when any field fails; only digits are checked, not
  // their ranges.
  DateMacroClock c;
  if (!ParseDigits(date, 0, 2, c.month) || !ParseDigits(date, 3, 2, c.day) ||
      !ParseDigits(date, 6, 4, c.year) || !ParseDigits(time, 0, 2, c.hour) ||
      !ParseDigits(time, 3, 2, c.minute) || !ParseDigits(time, 6, 2, c.second))
    return false;
  out = c;
  return true;
}

}  // namespace ql3
