/*
 * Gives the programs their view of the host: the command line joined and upper-cased, environment
 * values, the directory of the running binary, the local date and time, and a free-memory figure.
 * Every date and time function goes through Now, which calls one process-wide clock function that
 * tests may replace and falls back to the system clock when it is empty. FreeMemory takes the
 * QL3_FREEMEM override first and otherwise reads /proc/meminfo, clamping the result to kMemoryCap.
 */
#include "system.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "strutil.h"

namespace ql3 {

namespace {

// The largest figure FreeMemory returns, and the fallback when the host figure cannot be read.
constexpr long kMemoryCap = 0x7FFFFFFF;

WallClock& ClockSource() {
  // Starts empty, so Now uses the system clock until a test sets one.
  static WallClock clock;
  return clock;
}

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// A decimal number and nothing else; -1 otherwise.
long long ParseDecimal(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  // More than 18 digits could overflow stoll, so such a number is simply taken as the cap; 18
  // digits still fit in long long.
  if (text.size() > 18) return kMemoryCap;
  return std::stoll(text);
}

// MemAvailable from /proc/meminfo (MemFree on old kernels), in bytes. Read
// with stdio: the C++ streams would bring the whole locale machinery into
// every start of every program.
long long HostAvailableMemory() {
  std::FILE* meminfo = std::fopen("/proc/meminfo", "re");
  if (meminfo == nullptr) return kMemoryCap;
  char key[64];
  long long kib = 0, memFree = -1, available = -1;
  char line[256];
  // Stops as soon as MemAvailable is found; MemFree is kept only for a file that lacks it.
  while (available < 0 && std::fgets(line, sizeof line, meminfo) != nullptr) {
    if (std::sscanf(line, "%63s %lld", key, &kib) != 2) continue;
    // The file gives KiB, so "MemAvailable: 2048 kB" becomes 2097152 bytes.
    if (std::string_view(key) == "MemAvailable:") available = kib * 1024;
    if (std::string_view(key) == "MemFree:") memFree = kib * 1024;
  }
  std::fclose(meminfo);
  if (available >= 0) return available;
  return memFree >= 0 ? memFree : kMemoryCap;
}

}  // namespace

std::string CommandTail(int argc, const char* const argv[]) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return CommandTail(args);
}

std::string CommandTail(const std::vector<std::string>& args) {
  std::string tail;
  for (const std::string& arg : args) {
    if (!tail.empty()) tail += ' ';
    tail += arg;
  }
  return UpperCase(tail);
}

DisplayOptions ReadDisplayOptions(const std::vector<std::string>& args) {
  std::string tail = CommandTail(args);
  auto has = [&](const char* option) { return tail.find(option) != std::string::npos; };
  // A plain substring search: "X/VGAX" still sets vga, but the slash is required, so "EGA" alone
  // sets nothing.
  return DisplayOptions{has("/HIB"), has("/EGA"), has("/VGA"), has("/NOSNOW")};
}

std::string Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::string() : std::string(value);
}

std::string OwnPath() {
  std::string buf(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
  // A path that fills the whole buffer may have been cut short, so it is treated as unknown, like
  // a failed readlink.
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return std::string();
  buf.resize(static_cast<size_t>(n));
  size_t slash = buf.find_last_of('/');
  return slash == std::string::npos ? std::string() : buf.substr(0, slash + 1);
}

void SetClockForTests(WallClock clock) { ClockSource() = std::move(clock); }

void SetClockForTests(std::chrono::system_clock::time_point fixed) {
  ClockSource() = [fixed] { return fixed; };
}

DateTime Now() {
  using namespace std::chrono;
  system_clock::time_point at = ClockSource() ? ClockSource()() : system_clock::now();
  // Whole seconds go to localtime_r and the remainder becomes hundredths; floor keeps that
  // remainder non-negative even before 1970, and 470 ms gives 47.
  auto whole = floor<std::chrono::seconds>(at);
  std::time_t seconds = system_clock::to_time_t(system_clock::time_point(whole));
  std::tm local{};
  localtime_r(&seconds, &local);
  auto fraction = duration_cast<milliseconds>(at - whole).count();
  DateTime out;
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.weekday = local.tm_wday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  out.hundredths = static_cast<int>(fraction / 10);
  return out;
}

std::string DateText(const DateTime& at) {
  char year[16];
  std::snprintf(year, sizeof year, "%04d", at.year);
  // Month first, then day, then the year padded to four digits.
  return TwoDigits(at.month) + "-" + TwoDigits(at.day) + "-" + year;
}

std::string TimeText(const DateTime& at) {
  return TwoDigits(at.hour) + ":" + TwoDigits(at.minute) + ":" + TwoDigits(at.second);
}

std::string DateText() { return DateText(Now()); }

std::string TimeText() { return TimeText(Now()); }

long SecondsSinceMidnight() {
  DateTime now = Now();
  return now.hour * 3600L + now.minute * 60L + now.second;
}

long FreeMemory() {
  long long bytes = ParseDecimal(Environment("QL3_FREEMEM"));
  if (bytes < 0) bytes = HostAvailableMemory();
  // An empty or non-numeric override makes ParseDecimal return -1, which falls back to the host
  // figure; either value is then clamped to the cap.
  return static_cast<long>(bytes > kMemoryCap ? kMemoryCap : bytes);
}

}  // namespace ql3
