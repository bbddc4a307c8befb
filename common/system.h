// System services: command line, environment, own location, date and time
// from the wall clock, and the free-memory figure.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace ql3 {

// The text after the program name, upper-cased: the arguments joined by
// single blanks.
std::string CommandTail(int argc, const char* const argv[]);
std::string CommandTail(const std::vector<std::string>& args);  // without the program name

// The display /options, found anywhere in the command tail. A terminal has
// no retrace to wait for: /NOSNOW is taken and changes nothing.
struct DisplayOptions {
  bool hib = false, ega = false, vga = false, noSnow = false;
};
DisplayOptions ReadDisplayOptions(const std::vector<std::string>& args);  // without the program name

// The value of an environment variable; empty when it is not set.
std::string Environment(const std::string& name);

// The directory of the running program's file, ending with "/"; empty when
// the host does not tell.
std::string OwnPath();

// The local date and time, broken down.
struct DateTime {
  int year = 1980, month = 1, day = 1;
  int weekday = 2;  // 0 = Sunday
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The wall clock everything here reads. Tests set a clock of their own;
// an empty function puts the host clock back.
using WallClock = std::function<std::chrono::system_clock::time_point()>;
void SetClockForTests(WallClock clock);
void SetClockForTests(std::chrono::system_clock::time_point fixed);

DateTime Now();
// "mm-dd-yyyy" and "hh:mm:ss" (24-hour clock).
std::string DateText(const DateTime& at);
std::string TimeText(const DateTime& at);
std::string DateText();
std::string TimeText();
long SecondsSinceMidnight();

// Bytes of free memory: the host's available memory, at most 0x7FFFFFFF.
// The environment variable QL3_FREEMEM, a decimal number, stands in for it.
long FreeMemory();

}  // namespace ql3
