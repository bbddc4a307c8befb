/*
 * Checks the macro expansion against fixed moments: every format at one instant, then separators,
 * kind selection, leap years, the day number and weekday, the 12-hour and clock-face figures,
 * repetition on unknown formats, short tokens and the clock built from system texts. Most cases go
 * through Expand, which gives each call a fresh DateMacroState, so an unknown format there yields
 * empty text. The repetition tests instead keep one state across calls.
 */
#include "date_macros.h"

#include <gtest/gtest.h>

#include <string>

namespace ql3 {
namespace {

// Saturday 25 December 1993, 17:05:09.
constexpr DateMacroClock kXmas93{1993, 12, 25, 17, 5, 9};

// Hour, minute and second default to midnight for cases that only care about the date.
DateMacroClock At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateMacroClock{year, month, day, hour, minute, second};
}

std::string Expand(const std::string& token, const DateMacroClock& now) {
  DateMacroState state;
  return ExpandDateMacro(token, now, state);
}

struct FormatCase {
  const char* token;
  const char* expected;
};

// 5108 days: the 13 years 1980 to 1992 hold four leap years, giving 4749, plus day 359 (334 days
// before December + 25). 61509 is 17 x 3600 + 5 x 60 + 9.
TEST(DateMacros, EveryFormatAgainstOneFixedMoment) {
  const FormatCase cases[] = {
      {"@@DATE@/", "12/25/93"},
      {"@@DATE1/", "12/25/1993"},
      {"@@DATE2/", "25/12/93"},
      {"@@DATE3/", "25/12/1993"},
      {"@@DATE4/", "Dec 25, 1993"},
      {"@@DATE5/", "Dec 25, 1993, Sat"},
      {"@@DATE6/", "Saturday, December 25, 1993"},
      {"@@DATE7/", " 5108 days since 12/31/79"},
      {"@@DATE8/", "day 359, 1993"},
      {"@@TIME@:", "17:05:09"},
      {"@@TIME1:", "17:05"},
      {"@@TIME2:", " 5:05:09 PM"},
      {"@@TIME3:", " 5:05 PM"},
      {"@@TIME4:", "61509 seconds since midnight"},
      {"@@TIME5:", "Little Hand on the 5, Big Hand on the 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.token, kXmas93), c.expected) << c.token;
}

TEST(DateMacros, SeparatorIsTheEighthCharacterWhateverItIs) {
  EXPECT_EQ(Expand("@@DATE@@", kXmas93), "12@25@93");
  EXPECT_EQ(Expand("@@DATE3 ", kXmas93), "25 12 1993");
  EXPECT_EQ(Expand("@@TIME@@", kXmas93), "17@05@09");
  EXPECT_EQ(Expand("@@TIME2.", kXmas93), " 5.05.09 PM");
  // Formats without numeric fields ignore it.
  EXPECT_EQ(Expand("@@DATE8X", kXmas93), "day 359, 1993");
}

// Only position 3 decides: 'D' in "@@DXXX" and "@@DAYT1" means a date, 'Q' a time.
TEST(DateMacros, KindIsDecidedByTheThirdCharacterAlone) {
  EXPECT_EQ(Expand("@@DAYT@@", kXmas93), Expand("@@TIME5@", kXmas93));
  EXPECT_EQ(Expand("@@DAYT1/", kXmas93), Expand("@@DATE1/", kXmas93));
  EXPECT_EQ(Expand("@@DXXX2-", kXmas93), "25-12-93");
  EXPECT_EQ(Expand("@@QQQQ1-", kXmas93), "17-05");
  // The prefix is not checked.
  EXPECT_EQ(Expand("##DATE1-", kXmas93), "12-25-1993");
}

// 2024 is leap, so 5 March is 31 + 29 + 5 = 65, one more than in 2023; 2000 is leap by the 400
// rule, 1900 is not.
TEST(DateMacros, LeapYearsAndTheDayOfTheYear) {
  EXPECT_EQ(Expand("@@DATE1-", At(2024, 3, 5)), "03-05-2024");
  EXPECT_EQ(Expand("@@DATE8X", At(2024, 3, 5)), "day 65, 2024");
  EXPECT_EQ(Expand("@@DATE8X", At(2023, 3, 5)), "day 64, 2023");
  EXPECT_EQ(Expand("@@DATE8X", At(2000, 12, 31)), "day 366, 2000");
  EXPECT_EQ(Expand("@@DATE8X", At(1900, 12, 31)), "day 365, 1900");
  // 29 February gets its count from `day` itself, since the extra day is added only from March on.
  EXPECT_EQ(Expand("@@DATE8X", At(2024, 2, 29)), "day 60, 2024");
  EXPECT_EQ(Expand("@@DATE8X", At(2024, 1, 1)), "day 1, 2024");

  EXPECT_TRUE(IsLeapYear(1980));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_FALSE(IsLeapYear(2023));
}

TEST(DateMacros, DayNumberCountsFromTheLastDayOf1979) {
  EXPECT_EQ(Expand("@@DATE7X", At(1980, 1, 1)), "    1 days since 12/31/79");
  EXPECT_EQ(Expand("@@DATE7X", At(1980, 12, 31)), "  366 days since 12/31/79");
  EXPECT_EQ(Expand("@@DATE7X", At(1981, 1, 1)), "  367 days since 12/31/79");
  // The twenty years 1980 to 1999 hold five leap years, giving 7305, plus 61 for 1 March 2000.
  EXPECT_EQ(Expand("@@DATE7X", At(2000, 3, 1)), " 7366 days since 12/31/79");
  // Past five digits the number takes the room it needs.
  EXPECT_EQ(Expand("@@DATE7X", At(2253, 12, 31)), "100077 days since 12/31/79");

  EXPECT_EQ(DayNumber(1980, 1, 1), 1);
  // Day 0 comes from subtracting 1979's 365 days from its day of year.
  EXPECT_EQ(DayNumber(1979, 12, 31), 0);
}

TEST(DateMacros, WeekdayFollowsFromTheDayNumber) {
  // Day 1 maps to Tuesday, which anchors every other weekday.
  EXPECT_EQ(Expand("@@DATE5/", At(1980, 1, 1)), "Jan 01, 1980, Tue");
  EXPECT_EQ(Expand("@@DATE6/", At(2000, 2, 29)), "Tuesday, February 29, 2000");
  EXPECT_EQ(Expand("@@DATE6/", At(2024, 3, 3)), "Sunday, March 03, 2024");
  EXPECT_EQ(Expand("@@DATE6/", At(2024, 3, 9)), "Saturday, March 09, 2024");
  EXPECT_EQ(Expand("@@DATE6/", At(2038, 1, 19)), "Tuesday, January 19, 2038");
}

// Hours 12 to 23 subtract 12, so noon shows 0 PM; the leading blank stays even before two digits,
// as at 11.
TEST(DateMacros, TwelveHourFigureCountsNoonAndMidnightAsZero) {
  const struct {
    int hour, minute, second;
    const char* time2;
    const char* time3;
  } cases[] = {
      {0, 7, 0, " 0.07.00 AM", " 0.07 AM"},
      {11, 59, 59, " 11.59.59 AM", " 11.59 AM"},
      {12, 30, 1, " 0.30.01 PM", " 0.30 PM"},
      {13, 0, 0, " 1.00.00 PM", " 1.00 PM"},
      {23, 45, 0, " 11.45.00 PM", " 11.45 PM"},
  };
  for (const auto& c : cases) {
    const DateMacroClock now = At(2024, 3, 5, c.hour, c.minute, c.second);
    EXPECT_EQ(Expand("@@TIME2.", now), c.time2) << c.hour << ":" << c.minute;
    EXPECT_EQ(Expand("@@TIME3.", now), c.time3) << c.hour << ":" << c.minute;
  }
}

TEST(DateMacros, SecondsSinceMidnightHasNoLeadingBlank) {
  // A plain number without the leading blank: 0 at midnight, 86399 at 23:59:59.
  EXPECT_EQ(Expand("@@TIME4@", At(2024, 3, 5, 0, 0, 0)), "0 seconds since midnight");
  EXPECT_EQ(Expand("@@TIME4@", At(2024, 3, 5, 23, 59, 59)), "86399 seconds since midnight");
}

// Minutes 0 to 4 and hours 0 and 12 show 12; 13:30 gives 1 and 30 / 5 = 6.
TEST(DateMacros, ClockFaceWords) {
  const struct {
    int hour, minute;
    const char* expected;
  } cases[] = {
      {0, 3, "Little Hand on the 12, Big Hand on the 12"},
      {23, 59, "Little Hand on the 11, Big Hand on the 11"},
      {12, 0, "Little Hand on the 12, Big Hand on the 12"},
      {1, 4, "Little Hand on the 1, Big Hand on the 12"},
      {1, 5, "Little Hand on the 1, Big Hand on the 1"},
      {11, 55, "Little Hand on the 11, Big Hand on the 11"},
      {13, 30, "Little Hand on the 1, Big Hand on the 6"},
  };
  for (const auto& c : cases) {
    const DateMacroClock now = At(2024, 3, 5, c.hour, c.minute);
    EXPECT_EQ(Expand("@@TIME5@", now), c.expected) << c.hour << ":" << c.minute;
    EXPECT_EQ(Expand("@@DAYT@@", now), c.expected) << c.hour << ":" << c.minute;
  }
}

TEST(DateMacros, UnknownFormatRepeatsThePreviousResult) {
  DateMacroState state;
  // A fresh state returns empty text; after "@@TIME1:" the unknown date 9 and time 6 both repeat
  // "17:05".
  EXPECT_EQ(ExpandDateMacro("@@DATE9/", kXmas93, state), "");
  EXPECT_EQ(ExpandDateMacro("@@TIME1:", kXmas93, state), "17:05");
  EXPECT_EQ(ExpandDateMacro("@@DATE9/", kXmas93, state), "17:05");
  EXPECT_EQ(ExpandDateMacro("@@TIME6:", kXmas93, state), "17:05");
  EXPECT_EQ(ExpandDateMacro("@@DATE1/", kXmas93, state), "12/25/1993");
  // 8 is a date format, not a time format.
  EXPECT_EQ(ExpandDateMacro("@@TIME8/", kXmas93, state), "12/25/1993");
  // Each caller's state stands alone.
  DateMacroState fresh;
  EXPECT_EQ(ExpandDateMacro("@@TIMEx/", kXmas93, fresh), "");
}

TEST(DateMacros, ShortTokenIsReadAsBlankPadded) {
  DateMacroState state;
  // Padded to "@@DATE1 ", so the separator is a blank.
  EXPECT_EQ(ExpandDateMacro("@@DATE1", kXmas93, state), "12 25 1993");
  // Eight blanks: position 3 is not 'D', so the token reads as a time with an unknown format and
  // the previous text is repeated.
  EXPECT_EQ(ExpandDateMacro("", kXmas93, state), "12 25 1993");
}

TEST(DateMacros, ClockFromSystemTexts) {
  DateMacroClock c;
  ASSERT_TRUE(DateMacroClockFromText("03-05-2024", "17:04:09", c));
  EXPECT_EQ(Expand("@@DATE1-", c), "03-05-2024");
  EXPECT_EQ(Expand("@@TIME@:", c), "17:04:09");

  // Copied so the failed parses below can be shown to leave `c` as it was.
  const DateMacroClock before = c;
  // Each of these fails a different check: the date length, the date separators, the time length,
  // a non-digit.
  EXPECT_FALSE(DateMacroClockFromText("3-5-2024", "17:04:09", c));
  EXPECT_FALSE(DateMacroClockFromText("03/05/2024", "17:04:09", c));
  EXPECT_FALSE(DateMacroClockFromText("03-05-2024", "17:04", c));
  EXPECT_FALSE(DateMacroClockFromText("03-05-20x4", "17:04:09", c));
  EXPECT_EQ(Expand("@@DATE1-", c), Expand("@@DATE1-", before));
}

}  // namespace
}  // namespace ql3
