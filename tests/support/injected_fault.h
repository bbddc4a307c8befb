// Failures of the file services' system calls, injected through their test
// hooks, for what a privileged test user or a roomy disk never sees: EIO
// from fsync, a directory that refuses new files, a full disk that frees
// up, a file that cannot be opened.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "safefile.h"
#include "sysfile.h"

namespace ql3::testing {

// While one lives, calls named `call` ("open", "write", "fsync", "close",
// "link", "rename"; "" for any) of saves whose file lies under `under`
// ("" for any) fail with `err`: from the `nth` such call on, `times` of
// them (-1: every one).
class InjectedFault {
 public:
  InjectedFault(std::string call, int err, int nth = 1, int times = 1, std::string under = "") {
    State& s = state();
    s = State{std::move(call), err, nth, times, std::move(under), 0, 0};
    SetReplaceFaultHook(&Hook);
  }
  ~InjectedFault() { SetReplaceFaultHook(nullptr); }
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;

  // How many calls it made fail.
  int Failed() const { return state().failed; }

 private:
  struct State {
    std::string call;
    int err = 0, nth = 1, times = 1;
    std::string under;
    int seen = 0, failed = 0;
  };
  static State& state() {
    static State s;
    return s;
  }
  static int Hook(const char* call, const std::string& path) {
    State& s = state();
    if (!s.call.empty() && s.call != call) return 0;
    if (!s.under.empty() && path.compare(0, s.under.size(), s.under) != 0) return 0;
    if (++s.seen < s.nth || (s.times >= 0 && s.failed >= s.times)) return 0;
    ++s.failed;
    return s.err;
  }
};

// While one lives, opening a file named `name` (in any directory) for
// reading fails with EACCES, as for a user without the right.
class UnreadableFile {
 public:
  explicit UnreadableFile(std::string fileName) {
    name() = std::move(fileName);
    SetOpenFaultHook(&Hook);
  }
  ~UnreadableFile() { SetOpenFaultHook(nullptr); }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

 private:
  static std::string& name() {
    static std::string n;
    return n;
  }
  static int Hook(const std::string& path, int flags) {
    const std::string base = path.substr(path.find_last_of('/') + 1);
    return (flags & O_ACCMODE) == O_RDONLY && base == name() ? EACCES : 0;
  }
};

}  // namespace ql3::testing
