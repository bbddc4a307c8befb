// The terminal backend on a pseudo-terminal that goes away while the
// program ignores SIGHUP (nohup, a debugger): the run still ends.
#include "terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console.h"
#include "fatal.h"

namespace ql3 {
namespace {

// In the child: a console on the pty that waits for keys for ever, drawing
// a new cell before each wait when `drawing` (so a write meets the closed
// terminal first) or idle (so a read does). 2 when the console ended the
// run, 3 when the loop ran out.
[[noreturn]] void ChildRun(bool drawing) {
  signal(SIGHUP, SIG_IGN);
  setenv("QL3_SOUND", "off", 1);
  int status = 3;
  try {
    Console con(std::make_unique<TerminalBackend>());
    con.WriteText(1, 1, "ready", 0x07);
    for (int n = 0; n < 2000; ++n) {
      if (drawing) con.WriteChar(2, 1 + n % 80, 'A' + n % 26, 0x07);
      con.KeyPoll();
    }
  } catch (const FatalError&) {
    status = 2;
  }
  _exit(status);
}

// Reads from the pty master until `text` came or 5 s passed.
bool WaitForOutput(int master, const std::string& text) {
  std::string got;
  for (int i = 0; i < 100 && got.find(text) == std::string::npos; ++i) {
    pollfd pfd{master, POLLIN, 0};
    if (poll(&pfd, 1, 50) <= 0) continue;
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, size_t(n));
  }
  return got.find(text) != std::string::npos;
}

// The child's exit status within 5 s, or -1 (the child is then killed).
int WaitExit(pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    usleep(10'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(TerminalBackend, ALostTerminalEndsTheRunWhileHangUpIsIgnored) {
  for (bool drawing : {true, false}) {
    int master = -1;
    winsize ws{25, 80, 0, 0};
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) ChildRun(drawing);
    EXPECT_TRUE(WaitForOutput(master, "ready")) << "drawing=" << drawing;
    close(master);
    EXPECT_EQ(WaitExit(pid), 2) << "drawing=" << drawing;
  }
}

}  // namespace
}  // namespace ql3
