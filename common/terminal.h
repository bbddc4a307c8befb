// The console on a real terminal: raw keyboard and mouse input, the screen
// drawn with escape sequences, the terminal always given back.
//
// The decoding and drawing are pure (term_keys, term_render); this is the
// shell around them: the tty, termios, poll(), signals and the clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console_backend.h"
#include "term_keys.h"
#include "term_render.h"

namespace ql3 {

// The colours a terminal shows, from COLORTERM, TERM and NO_COLOR.
ColourMode ColourModeFromEnvironment(const char* term, const char* colourTerm,
                                      const char* noColour);

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal (the standard streams when they are one, else
  // /dev/tty): raw mode, the alternate screen, mouse and extended keys.
  // Throws FatalError when there is no terminal. One at a time.
  TerminalBackend();
  // Gives the terminal back as it was.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  uint64_t NowMicros() override;
  void SleepMicros(uint64_t us) override;
  uint64_t MicrosSinceMidnight() override;
  void Present(const Frame& frame) override;
  void Poll(uint64_t timeoutMicros, std::vector<InputEvent>& out) override;
  int HostRows() override { return termRows_; }
  void RequestSize(int rows, int cols) override;
  bool ColourHost() override { return renderer_.mode() != ColourMode::kMono; }
  bool MousePresent() override { return true; }
  void Bell() override;

 private:
  void ReadSize();
  void Write(const std::string& bytes);
  void Redraw();
  bool TakeSignals(std::vector<InputEvent>& out);
  bool ReadInput(std::vector<InputEvent>& out);
  void FlushDecoder(std::vector<InputEvent>& out);
  void SwitchProtocolOn();
  // What WaitReadable found ready: the signal pipe, the terminal.
  enum : int { kSignalReady = 1, kInputReady = 2 };
  int WaitReadable(uint64_t micros);
  void TakeReady(int ready, std::vector<InputEvent>& out);

  int in_ = -1, out_ = -1;
  bool ownFd_ = false;
  bool hungUp_ = false;
  int termRows_ = 0, termCols_ = 0;
  int requestedRows_ = 0;
  KeyDecoder decoder_;
  uint64_t lastInput_ = 0;  // when the last bytes came (for the ESC timeout)
  std::vector<InputEvent> held_;  // read during a pause, for the next Poll
  TermRenderer renderer_;
  Frame lastFrame_;
  bool haveFrame_ = false;
};

}  // namespace ql3
