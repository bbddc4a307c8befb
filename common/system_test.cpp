/*
 * Checks the system services: joining and upper-casing the command tail, finding display options,
 * environment lookup, the program's own directory, date and time read through a fixed test clock,
 * and the free-memory override and cap. EnvGuard undoes each environment change when its scope
 * ends. The clock test puts the host clock back at its end so later tests see real time.
 */
#include "system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <optional>

namespace ql3 {
namespace {

// Sets (or unsets) an environment variable for one test.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    // Saves any existing value so the destructor can restore it, or unset the variable when there
    // was none.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvGuard() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Points at the caller's string, which must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// A local wall-clock moment, whatever the host's time zone.
std::chrono::system_clock::time_point LocalTime(int y, int mo, int d, int h, int mi, int s, int ms) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // With tm_isdst at -1, mktime decides whether daylight saving applies, so the result is the
  // given local time in any zone.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(ms);
}

TEST(System, CommandTailIsUpperCasedAndJoined) {
  EXPECT_EQ(CommandTail({"x/vgax", "/hib"}), "X/VGAX /HIB");
  // Bytes above 0x7F pass through unchanged while ASCII letters are upper-cased.
  EXPECT_EQ(CommandTail({"caf\x82", "\x84z"}), "CAF\x82 \x84Z");
  const char* argv[] = {"ql3", "/ega", "name"};
  EXPECT_EQ(CommandTail(3, argv), "/EGA NAME");
  EXPECT_EQ(CommandTail(1, argv), "");
}

TEST(System, DisplayOptionsAreFoundAnywhereInTheTail) {
  DisplayOptions o = ReadDisplayOptions({"x/vgax", "/hib/nosnow"});
  EXPECT_TRUE(o.vga && o.hib && o.noSnow);
  EXPECT_FALSE(o.ega);
  o = ReadDisplayOptions({"EGA", "HIB"});
  EXPECT_FALSE(o.ega || o.hib) << "no slash, no option";
}

TEST(System, EnvironmentIsEmptyWhenUnset) {
  EnvGuard set("QL3_TEST_VALUE", "C:\\tags");
  EXPECT_EQ(Environment("QL3_TEST_VALUE"), "C:\\tags");
  // This guard is destroyed first and restores the value the first guard set, before that one
  // restores the original.
  EnvGuard unset("QL3_TEST_VALUE", nullptr);
  EXPECT_EQ(Environment("QL3_TEST_VALUE"), "");
}

TEST(System, OwnPathIsTheDirectoryOfThisProgram) {
  std::string own = OwnPath();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.back(), '/');
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(exe.substr(0, own.size()), own);
  EXPECT_EQ(exe.find('/', own.size()), std::string::npos);
}

TEST(System, DateAndTimeComeFromTheSettableClock) {
  SetClockForTests(LocalTime(2024, 3, 5, 17, 4, 9, 470));
  EXPECT_EQ(DateText(), "03-05-2024");
  EXPECT_EQ(TimeText(), "17:04:09");
  // 17 × 3600 + 4 × 60 + 9 = 61449.
  EXPECT_EQ(SecondsSinceMidnight(), 61449);
  DateTime now = Now();
  EXPECT_EQ(now.weekday, 2);  // a Tuesday
  // 470 ms truncates to 47 hundredths.
  EXPECT_EQ(now.hundredths, 47);

  SetClockForTests(LocalTime(1999, 12, 31, 0, 0, 0, 0));
  EXPECT_EQ(DateText(), "12-31-1999");
  EXPECT_EQ(TimeText(), "00:00:00");
  EXPECT_EQ(SecondsSinceMidnight(), 0);
  EXPECT_EQ(Now().weekday, 5);

  DateTime late;
  late.year = 2031;
  late.month = 11;
  late.day = 9;
  late.hour = 23;
  late.minute = 59;
  late.second = 58;
  EXPECT_EQ(DateText(late), "11-09-2031");
  EXPECT_EQ(TimeText(late), "23:59:58");

  // An empty clock function restores the host clock, so later tests are not left with a fixed 1999
  // moment.
  SetClockForTests(WallClock{});  // the host clock again
  EXPECT_GE(Now().year, 2024);
}

TEST(System, FreeMemoryHonoursTheOverrideAndTheCap) {
  {
    EnvGuard env("QL3_FREEMEM", "81999");
    EXPECT_EQ(FreeMemory(), 81999);
  }
  {
    // Twenty digits exceed the 18-digit limit and come back as the cap.
    EnvGuard env("QL3_FREEMEM", "99999999999999999999");
    EXPECT_EQ(FreeMemory(), 0x7FFFFFFF);
  }
  // Non-numeric, empty and unset values all fall back to the host figure, which is only checked to
  // lie in range.
  for (const char* value : {"lots", "", static_cast<const char*>(nullptr)}) {
    EnvGuard env("QL3_FREEMEM", value);
    long host = FreeMemory();
    EXPECT_GT(host, 0);
    EXPECT_LE(host, 0x7FFFFFFF);
  }
}

}  // namespace
}  // namespace ql3
