#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "fatal.h"

namespace ql3 {

namespace {

// Sent when the terminal is taken over: the alternate screen, no autowrap
// (the bottom-right cell must not scroll), the cursor hidden until a frame
// shows it, no bracketed paste, the application keypad (so the keypad Enter
// is not the Ctrl+J that stands for Ctrl+Enter), mouse press/release/drag/
// motion in SGR form, xterm modifyOtherKeys and the kitty keyboard protocol
// where offered.
constexpr char kTakeOver[] =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?2004l\x1b="
    "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h"
    "\x1b[>4;1m\x1b[>1u";

// Everything above undone, in reverse.
constexpr char kGiveBack[] =
    "\x1b[<u\x1b[>4m"
    "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l"
    "\x1b>\x1b[0m\x1b[0 q\x1b[?7h\x1b[?25h\x1b[?1049l";

// State the signal handlers use: set up before the terminal is taken over,
// read only with async-signal-safe calls.
volatile sig_atomic_t g_active = 0;
int g_inFd = -1, g_outFd = -1;
termios g_saved;
int g_pipe[2] = {-1, -1};
bool g_atexit = false;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT,
                               SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
struct sigaction g_old[64];
bool g_installed[64];
struct sigaction g_oldWinch;

// Async-signal-safe: write() and tcsetattr() only.
void GiveBack() {
  if (!g_active) return;
  g_active = 0;
  const char* p = kGiveBack;
  size_t n = sizeof kGiveBack - 1;
  while (n > 0) {
    ssize_t w = write(g_outFd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    p += w;
    n -= size_t(w);
  }
  tcsetattr(g_inFd, TCSANOW, &g_saved);
}

// The terminal first, then whatever the signal did before (usually the
// default action: end the program, or dump core).
void OnEndSignal(int sig) {
  int savedErrno = errno;
  GiveBack();
  sigaction(sig, &g_old[sig], nullptr);
  raise(sig);
  errno = savedErrno;
}

void OnWinch(int) {
  int savedErrno = errno;
  char c = 'w';
  ssize_t w = write(g_pipe[1], &c, 1);
  (void)w;  // a full pipe already says "resized"
  errno = savedErrno;
}

void GiveBackAtExit() { GiveBack(); }

void InstallHandlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnEndSignal;
  for (int sig : kEndSignals) {
    struct sigaction old;
    sigaction(sig, nullptr, &old);
    g_installed[sig] = old.sa_handler != SIG_IGN;  // an ignored signal stays ignored
    if (!g_installed[sig]) continue;
    g_old[sig] = old;
    sigaction(sig, &sa, nullptr);
  }
  sa.sa_handler = OnWinch;
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, &g_oldWinch);
}

void RemoveHandlers() {
  for (int sig : kEndSignals) {
    if (g_installed[sig]) sigaction(sig, &g_old[sig], nullptr);
    g_installed[sig] = false;
  }
  sigaction(SIGWINCH, &g_oldWinch, nullptr);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

ColourMode ColourModeFromEnvironment(const char* term, const char* colorterm, const char* noColor) {
  std::string t = term ? term : "";
  std::string ct = colorterm ? colorterm : "";
  if (noColor && *noColor) return ColourMode::kMono;
  if (ct == "truecolor" || ct == "24bit") return ColourMode::kTrue;
  bool vt = t.size() > 2 && StartsWith(t, "vt") && t[2] >= '0' && t[2] <= '9';
  if (t.empty() || t == "dumb" || vt || EndsWith(t, "-mono") || EndsWith(t, "-m")) {
    return ColourMode::kMono;
  }
  if (t.find("direct") != std::string::npos) return ColourMode::kTrue;
  if (t.find("256color") != std::string::npos) return ColourMode::k256;
  return ColourMode::k16;
}

TerminalBackend::TerminalBackend()
    : renderer_(ColourModeFromEnvironment(std::getenv("TERM"), std::getenv("COLORTERM"),
                                          std::getenv("NO_COLOR"))) {
  if (g_active) throw FatalError("The terminal is already in use");
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    in_ = STDIN_FILENO;
    out_ = STDOUT_FILENO;
  } else {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw FatalError(std::string("No terminal to run in: ") + std::strerror(errno));
    in_ = out_ = fd;
    ownFd_ = true;
  }
  termios raw;
  if (tcgetattr(in_, &g_saved) != 0 || pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    int err = errno;
    if (ownFd_) close(in_);
    throw FatalError(std::string("Cannot set up the terminal: ") + std::strerror(err));
  }
  raw = g_saved;
  cfmakeraw(&raw);  // no echo, no line editing, no signals from keys: Ctrl+C is a key
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g_inFd = in_;
  g_outFd = out_;
  InstallHandlers();
  if (!g_atexit) g_atexit = std::atexit(GiveBackAtExit) == 0;
  tcsetattr(in_, TCSANOW, &raw);
  g_active = 1;
  Write(kTakeOver);
  ReadSize();
  lastInput_ = NowMicros();
}

TerminalBackend::~TerminalBackend() {
  GiveBack();
  RemoveHandlers();
  close(g_pipe[0]);
  close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
  if (ownFd_) close(in_);
}

uint64_t TerminalBackend::NowMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1'000'000u + uint64_t(ts.tv_nsec) / 1000u;
}

void TerminalBackend::SleepMicros(uint64_t us) {
  timespec ts{time_t(us / 1'000'000u), long(us % 1'000'000u) * 1000};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

void TerminalBackend::ReadSize() {
  winsize ws;
  if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    termRows_ = ws.ws_row;
    termCols_ = ws.ws_col;
  }
}

void TerminalBackend::Write(const std::string& bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0 && !hungUp_) {
    ssize_t w = write(out_, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN) {
      pollfd pfd{out_, POLLOUT, 0};
      poll(&pfd, 1, 100);
      continue;
    }
    if (w <= 0) {
      hungUp_ = true;  // the terminal went away: nothing more to show
      break;
    }
    p += w;
    n -= size_t(w);
  }
}

void TerminalBackend::Present(const Frame& frame) {
  lastFrame_ = frame;
  haveFrame_ = true;
  int rows = frame.screen->Rows(), cols = frame.screen->Cols();
  int termRows = termRows_ ? termRows_ : rows, termCols = termCols_ ? termCols_ : cols;
  if (termRows < rows || termCols < cols) RequestSize(rows, cols);
  Write(renderer_.Render(frame, termRows, termCols));
}

void TerminalBackend::RequestSize(int rows, int cols) {
  if (termRows_ >= rows && termCols_ >= cols) return;
  if (rows == requestedRows_) return;  // asked once; a terminal may ignore it
  requestedRows_ = rows;
  // XTWINOPS: resize the text area to rows x cols.
  Write("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(std::max(cols, termCols_)) + "t");
}

void TerminalBackend::Bell() { Write("\a"); }

void TerminalBackend::Redraw() {
  renderer_.Invalidate();
  if (haveFrame_) Present(lastFrame_);
}

bool TerminalBackend::TakeSignals(std::vector<InputEvent>& out) {
  char buf[64];
  bool resized = false;
  while (read(g_pipe[0], buf, sizeof buf) > 0) resized = true;
  if (!resized) return false;
  ReadSize();
  Redraw();
  InputEvent ev;
  ev.kind = InputEvent::kResize;
  out.push_back(ev);
  return true;
}

// Reads what the terminal has sent so far, without waiting.
bool TerminalBackend::ReadInput(std::vector<InputEvent>& out) {
  bool got = false;
  for (int reads = 0; reads < 16 && !hungUp_; ++reads) {
    pollfd pfd{in_, POLLIN, 0};
    if (poll(&pfd, 1, 0) <= 0 || pfd.revents == 0) break;
    char buf[4096];
    ssize_t n = read(in_, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
    if (n <= 0) {
      hungUp_ = true;
      InputEvent ev;
      ev.kind = InputEvent::kQuit;
      out.push_back(ev);
      break;
    }
    decoder_.Feed(std::string_view(buf, size_t(n)), out);
    lastInput_ = NowMicros();
    got = true;
  }
  return got;
}

// Blocks until input, a signal or the time is up.
bool TerminalBackend::WaitReadable(uint64_t micros) {
  pollfd pfd[2] = {{g_pipe[0], POLLIN, 0}, {in_, POLLIN, 0}};
  timespec ts{time_t(micros / 1'000'000u), long(micros % 1'000'000u) * 1000};
  return ppoll(pfd, hungUp_ ? 1 : 2, &ts, nullptr) > 0;
}

void TerminalBackend::Poll(uint64_t timeoutMicros, std::vector<InputEvent>& out) {
  size_t before = out.size();
  uint64_t deadline = NowMicros() + timeoutMicros;
  for (;;) {
    TakeSignals(out);
    ReadInput(out);
    uint64_t now = NowMicros();
    uint64_t escDeadline = lastInput_ + kEscTimeoutMicros;
    if (decoder_.Pending() && now >= escDeadline) decoder_.Flush(out);
    if (out.size() > before || now >= deadline) return;
    uint64_t wait = deadline - now;
    if (decoder_.Pending()) wait = std::min(wait, escDeadline - now);
    WaitReadable(wait);
  }
}

}  // namespace ql3
