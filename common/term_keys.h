// The key decoder: the bytes a terminal sends -> PC key and mouse events.
//
// Pure and table-driven; the terminal backend feeds it what read() returned.
// A bracketed paste comes whole, as one kPaste event in code page 437; the
// wheel comes as kWheel events.
// A sequence cut off at the end of the bytes waits for more; when no more
// bytes come within kEscTimeoutMicros the backend calls Flush and what waits
// is taken as typed (a lone ESC is the Esc key).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console_types.h"

namespace ql3 {

// How long a lone ESC waits for the rest of a sequence.
constexpr uint64_t kEscTimeoutMicros = 30'000;

class KeyDecoder {
 public:
  // Decodes every complete key or mouse report; keeps an unfinished tail.
  void Feed(std::string_view bytes, std::vector<InputEvent>& out);
  // True while bytes wait for the rest of a sequence.
  bool Pending() const { return !pending_.empty(); }
  // The ESC timeout passed: decodes what waits as typed.
  void Flush(std::vector<InputEvent>& out);
  // Mouse buttons held, as the reports so far say (kButton* bits).
  int Buttons() const { return buttons_; }
  // Typed characters code page 437 does not hold, dropped since the last
  // call (the backend rings the bell for them).
  int TakeUnmapped() {
    int n = unmapped_;
    unmapped_ = 0;
    return n;
  }
  // True once, after the terminal answered the keyboard protocol query
  // (CSI ? u): the backend then switches the protocol on.
  bool TakeProtocolAnswer() {
    bool a = protocolAnswer_;
    protocolAnswer_ = false;
    return a;
  }
  // Whether the terminal is known to send Alt+key as the key with its eighth
  // bit set (xterm's eightBitInput with metaSendsEscape off), from its
  // replies to the mode queries. Only then is such a character read as Alt:
  // elsewhere a typed "²" or "ã" is that character.
  bool MetaSetsEighthBit() const { return eightBitInput_ == 1 && metaSendsEscape_ != 1; }

 private:
  // Decodes one event at the start of `s`: the bytes used, 0 when `s` is the
  // start of a longer sequence (only when !final).
  size_t DecodeOne(std::string_view s, bool final, std::vector<InputEvent>& out);
  size_t DecodeCsi(std::string_view s, bool final, std::vector<InputEvent>& out);
  void DecodeSs3(char k, ShiftState mods, std::vector<InputEvent>& out);
  size_t DecodeX10Mouse(std::string_view s, std::vector<InputEvent>& out);
  // A reply to a query; false when the sequence is no reply.
  bool TakeReply(char prefix, char inter, int p0, int p1, char final);
  void Mouse(int b, int x, int y, bool release, std::vector<InputEvent>& out);
  void Run(bool final, std::vector<InputEvent>& out);
  // Inside a bracketed paste: takes bytes up to the closing sequence.
  size_t TakePasted(std::string_view s, bool final, std::vector<InputEvent>& out);
  void EndPaste(std::vector<InputEvent>& out);

  std::string pending_;
  // pending_ starts with the stand-in of an over-long control sequence
  // whose end has not come yet; it is dropped when it ends.
  bool overlong_ = false;
  size_t keep_ = 0;  // set by DecodeCsi: the stand-in's length
  int buttons_ = 0;
  int unmapped_ = 0;
  bool protocolAnswer_ = false;
  // DECRPM answers: 0 unknown (or no answer), 1 set, 2 reset, 3/4 permanent.
  int eightBitInput_ = 0, metaSendsEscape_ = 0;
  bool pasting_ = false;
  std::string pasted_;  // the paste so far, UTF-8 as it came
};

}  // namespace ql3
