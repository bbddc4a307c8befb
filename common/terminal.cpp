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
// shows it, bracketed paste (a paste is text for a field, never keys), the
// application keypad (so the keypad Enter is not the Ctrl+J that stands for
// Ctrl+Enter), mouse press/release/drag/motion in SGR form, xterm
// modifyOtherKeys, and Alt as an ESC prefix (xterm's metaSendsEscape and
// altSendsEscape, saved first: a default xterm sends Alt+2 as "²").
constexpr char kTakeOver[] =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?2004h\x1b="
    "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h"
    "\x1b[>4;1m\x1b[?1036;1039s\x1b[?1036h\x1b[?1039h";

// Everything above undone, in reverse. The keyboard protocol's flags are
// popped whether or not they were pushed: each screen has a stack of its own,
// so a pop on the alternate screen never touches the shell's flags.
constexpr char kGiveBack[] =
    "\x1b[<u\x1b[?1036;1039r\x1b[>4m"
    "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l"
    "\x1b[?2004l\x1b>\x1b[0m\x1b[0 q\x1b[?7h\x1b[?25h\x1b[?1049l";

// Asked once at the start: whether the terminal speaks the keyboard protocol
// (CSI ? u), and whether Alt now comes as an ESC prefix or, where the
// terminal would not switch, still as the eighth bit (DECRQM of
// metaSendsEscape and eightBitInput). The answers come as input.
constexpr char kQueries[] = "\x1b[?u\x1b[?1036$p\x1b[?1034$p";

// The keyboard protocol's flags while it is on: disambiguated keys, press,
// repeat and release, the shifted key, every key as a sequence (so Caps Lock
// and the modifier keys are reported) and the text a key types.
constexpr char kProtocolOn[] = "\x1b[>31u";

// State the signal handlers use: set up before the terminal is taken over,
// read only with async-signal-safe calls.
volatile sig_atomic_t g_active = 0;
int g_inFd = -1, g_outFd = -1;
termios g_saved, g_raw;
int g_pipe[2] = {-1, -1};
bool g_atexit = false;
volatile sig_atomic_t g_protocolOn = 0;  // the keyboard protocol's flags are pushed

// A request to end (kill, a hang-up, Ctrl+C from outside) is taken on the
// normal code path, so the program can keep unsaved work first; a fault
// ends the program at once.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
// The quit signal that is waiting for the main loop (0: none).
volatile sig_atomic_t g_pendingQuit = 0;
// Signals that only ask for a redraw or suspend the program.
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction g_old[64];
bool g_installed[64];

void WriteFully(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    p += w;
    n -= size_t(w);
  }
}

// Asks the main loop for a full redraw (and a fresh look at the size).
void WakeForRedraw() {
  char c = 'r';
  ssize_t w = write(g_pipe[1], &c, 1);
  (void)w;  // a full pipe already asks for it
}

// The signal handlers' part is async-signal-safe: write() and tcsetattr() only.
void GiveBack() {
  if (!g_active) return;
  g_active = 0;
  WriteFully(g_outFd, kGiveBack, sizeof kGiveBack - 1);
  tcsetattr(g_inFd, TCSANOW, &g_saved);
}

void TakeOver() {
  tcsetattr(g_inFd, TCSANOW, &g_raw);
  WriteFully(g_outFd, kTakeOver, sizeof kTakeOver - 1);
  if (g_protocolOn) WriteFully(g_outFd, kProtocolOn, sizeof kProtocolOn - 1);
  g_active = 1;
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

// The first quit signal only wakes the main loop, which ends the run
// (EndBySignal); a second one, or one while the terminal is not ours,
// ends the program at once.
void OnQuitSignal(int sig) {
  if (!g_active || g_pendingQuit != 0) {
    OnEndSignal(sig);
    return;
  }
  int savedErrno = errno;
  g_pendingQuit = sig;
  char c = 'q';
  ssize_t w = write(g_pipe[1], &c, 1);
  (void)w;
  errno = savedErrno;
}

void OnWinch(int) {
  int savedErrno = errno;
  WakeForRedraw();
  errno = savedErrno;
}

// Suspended (kill -TSTP): the terminal is given back while the program is
// stopped and taken over again, with a full redraw, when it continues.
void OnStop(int) {
  int savedErrno = errno;
  bool wasActive = g_active;
  GiveBack();
  struct sigaction dfl, mine;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &mine);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &mine, nullptr);
  if (wasActive) TakeOver();
  WakeForRedraw();
  errno = savedErrno;
}

// Continued after a stop that could not be caught: the shell may have reset
// the terminal modes and written over the screen.
void OnCont(int) {
  int savedErrno = errno;
  if (g_active) tcsetattr(g_inFd, TCSANOW, &g_raw);
  WakeForRedraw();
  errno = savedErrno;
}

void GiveBackAtExit() { GiveBack(); }

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa, old;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigaction(sig, nullptr, &old);
  g_installed[sig] = old.sa_handler != SIG_IGN;  // an ignored signal stays ignored
  if (!g_installed[sig]) return;
  g_old[sig] = old;
  sigaction(sig, &sa, nullptr);
}

void InstallHandlers() {
  for (int sig : kQuitSignals) Install(sig, OnQuitSignal, 0);
  for (int sig : kFaultSignals) Install(sig, OnEndSignal, 0);
  Install(SIGWINCH, OnWinch, SA_RESTART);
  Install(SIGTSTP, OnStop, SA_RESTART);
  Install(SIGCONT, OnCont, SA_RESTART);
}

void RemoveHandlers() {
  auto remove = [](int sig) {
    if (g_installed[sig]) sigaction(sig, &g_old[sig], nullptr);
    g_installed[sig] = false;
  };
  for (int sig : kQuitSignals) remove(sig);
  for (int sig : kFaultSignals) remove(sig);
  for (int sig : kOtherSignals) remove(sig);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

ColourMode ColourModeFromEnvironment(const char* term, const char* colourTerm,
                                      const char* noColour) {
  std::string t = term ? term : "";
  std::string ct = colourTerm ? colourTerm : "";
  if (noColour && *noColour) return ColourMode::kMono;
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
  if (tcgetattr(in_, &g_saved) != 0 || pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    int err = errno;
    if (ownFd_) close(in_);
    throw FatalError(std::string("Cannot set up the terminal: ") + std::strerror(err));
  }
  g_raw = g_saved;
  cfmakeraw(&g_raw);  // no echo, no line editing, no signals from keys: Ctrl+C is a key
  g_raw.c_cc[VMIN] = 1;
  g_raw.c_cc[VTIME] = 0;
  g_inFd = in_;
  g_outFd = out_;
  InstallHandlers();
  if (!g_atexit) g_atexit = std::atexit(GiveBackAtExit) == 0;
  g_protocolOn = 0;
  TakeOver();
  Write(kQueries);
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
  // A run ended by a quit signal ends as that signal would have ended it,
  // now that the terminal is back.
  if (int sig = g_pendingQuit) {
    g_pendingQuit = 0;
    raise(sig);
  }
}

uint64_t TerminalBackend::NowMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1'000'000u + uint64_t(ts.tv_nsec) / 1000u;
}

// A pause reads the terminal as bytes arrive and decodes them then, so a
// lone Esc typed during a pause is timed out as Esc when it came, not read
// later together with the next key as Alt+key. What it reads is held for
// the next Poll.
void TerminalBackend::SleepMicros(uint64_t us) {
  uint64_t deadline = NowMicros() + us;
  for (;;) {
    uint64_t now = NowMicros();
    uint64_t escDeadline = lastInput_ + kEscTimeoutMicros;
    if (decoder_.Pending() && now >= escDeadline) FlushDecoder(held_);
    if (now >= deadline) return;
    uint64_t wait = deadline - now;
    if (hungUp_ || g_pendingQuit != 0) {
      // A gone terminal reads as ready for ever, and a quit signal does not
      // cut a pause short (its callers would spin): sleep the pause out and
      // let the next poll end the run.
      timespec ts{time_t(wait / 1'000'000u), long(wait % 1'000'000u) * 1000};
      while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
      }
      return;
    }
    if (decoder_.Pending()) wait = std::min(wait, escDeadline - now);
    TakeReady(WaitReadable(wait), held_);
  }
}

uint64_t TerminalBackend::MicrosSinceMidnight() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  time_t secs = ts.tv_sec;
  if (localtime_r(&secs, &local) == nullptr) return 0;
  uint64_t seconds = uint64_t(local.tm_hour) * 3600u + uint64_t(local.tm_min) * 60u + uint64_t(local.tm_sec);
  return seconds * 1'000'000u + uint64_t(ts.tv_nsec) / 1000u;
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

// The terminal answered the keyboard protocol query: real key events from
// now on, for the rest of the run (pushed again after a suspension).
void TerminalBackend::SwitchProtocolOn() {
  if (g_protocolOn) return;
  Write(kProtocolOn);
  g_protocolOn = 1;
}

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

void TerminalBackend::TakeReady(int ready, std::vector<InputEvent>& out) {
  if (ready & kSignalReady) TakeSignals(out);
  if (ready & kInputReady) ReadInput(out);
}

void TerminalBackend::FlushDecoder(std::vector<InputEvent>& out) {
  decoder_.Flush(out);
  if (decoder_.TakeUnmapped() > 0) Bell();
}

// Reads what the terminal has sent so far, without waiting; called when
// the terminal is readable.
bool TerminalBackend::ReadInput(std::vector<InputEvent>& out) {
  bool got = false;
  for (int reads = 0; reads < 16 && !hungUp_; ++reads) {
    if (reads > 0) {
      pollfd pfd{in_, POLLIN, 0};
      if (poll(&pfd, 1, 0) <= 0 || pfd.revents == 0) break;
    }
    char buf[4096];
    ssize_t n = read(in_, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
    if (n <= 0) {
      hungUp_ = true;  // reported by Poll
      break;
    }
    decoder_.Feed(std::string_view(buf, size_t(n)), out);
    if (decoder_.TakeUnmapped() > 0) Bell();  // typed, but code page 437 has no such character
    if (decoder_.TakeProtocolAnswer()) SwitchProtocolOn();
    lastInput_ = NowMicros();
    got = true;
    if (size_t(n) < sizeof buf) break;  // all there was
  }
  return got;
}

// Blocks until input, a signal or the time is up (kWaitForever: no time
// limit; 0: only looks). One system call; says which of the two is ready.
int TerminalBackend::WaitReadable(uint64_t micros) {
  pollfd pfd[2] = {{g_pipe[0], POLLIN, 0}, {in_, POLLIN, 0}};
  timespec ts{time_t(micros / 1'000'000u), long(micros % 1'000'000u) * 1000};
  if (ppoll(pfd, 2, micros == kWaitForever ? nullptr : &ts, nullptr) <= 0) return 0;
  return (pfd[0].revents != 0 ? kSignalReady : 0) | (pfd[1].revents != 0 ? kInputReady : 0);
}

void TerminalBackend::Poll(uint64_t timeoutMicros, std::vector<InputEvent>& out) {
  size_t before = out.size();
  out.insert(out.end(), held_.begin(), held_.end());
  held_.clear();
  bool forever = timeoutMicros == kWaitForever;
  uint64_t deadline = forever ? 0 : NowMicros() + timeoutMicros;
  int ready = WaitReadable(0);
  for (;;) {
    TakeReady(ready, out);
    if (hungUp_ || g_pendingQuit != 0) {
      // Found by a read or by any write since the last poll, or asked for
      // by a signal: every poll says so, whatever the program was waiting for.
      InputEvent ev;
      ev.kind = InputEvent::kQuit;
      ev.key = g_pendingQuit;
      out.push_back(ev);
      return;
    }
    uint64_t now = NowMicros();
    uint64_t escDeadline = lastInput_ + kEscTimeoutMicros;
    if (decoder_.Pending() && now >= escDeadline) FlushDecoder(out);
    if (out.size() > before || (!forever && now >= deadline)) return;
    uint64_t wait = forever ? kWaitForever : deadline - now;
    if (decoder_.Pending()) wait = std::min(wait, escDeadline - now);
    ready = WaitReadable(wait);
  }
}

}  // namespace ql3
