// Speaker sinks: the WAV writer and the choice made from the environment.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console.h"
#include "speaker_wave.h"

namespace ql3 {

namespace {

constexpr uint64_t kMaxSilenceSeconds = 5;  // longer closed-gate gaps are shortened

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t((v >> (8 * i)) & 0xFF));
}

// Renders the gate and divisor as a square wave, in the order and at the
// times the changes were made. Sound starts with the first change.
class WavSpeaker : public SpeakerSink {
 public:
  WavSpeaker(std::FILE* f, int rate) : file_(f), rate_(uint32_t(rate)) { WriteHeader(); }
  ~WavSpeaker() override {
    WriteHeader();
    std::fclose(file_);
  }

  void Change(uint64_t micros, bool gate, uint16_t divisor) override {
    if (!started_) {
      started_ = true;
      origin_ = micros;
    }
    Render(micros);
    gate_ = gate;
    wave_.Set(gate, divisor);
  }

 private:
  void Render(uint64_t micros) {
    if (micros < origin_) return;
    uint64_t target = (micros - origin_) * rate_ / 1'000'000;
    if (target < skipped_) return;
    target -= skipped_;
    if (target <= written_) return;
    uint64_t n = target - written_;
    if (!gate_ && n > kMaxSilenceSeconds * rate_) {
      skipped_ += n - kMaxSilenceSeconds * rate_;
      n = kMaxSilenceSeconds * rate_;
    }
    std::vector<uint8_t> out;
    out.reserve(size_t(n) * 2);
    for (uint64_t i = 0; i < n; ++i) PutLE(out, uint16_t(wave_.Next()), 2);
    std::fwrite(out.data(), 1, out.size(), file_);
    written_ += n;
  }

  void WriteHeader() {
    uint32_t data = uint32_t(written_ * 2);
    std::vector<uint8_t> h;
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    PutLE(h, 36 + data, 4);
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(h, 16, 4);
    PutLE(h, 1, 2);  // PCM
    PutLE(h, 1, 2);  // mono
    PutLE(h, rate_, 4);
    PutLE(h, rate_ * 2, 4);
    PutLE(h, 2, 2);
    PutLE(h, 16, 2);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    PutLE(h, data, 4);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), file_);
    std::fseek(file_, 0, SEEK_END);
  }

  std::FILE* file_;
  uint32_t rate_;
  bool started_ = false;
  uint64_t origin_ = 0, written_ = 0, skipped_ = 0;
  bool gate_ = false;
  SquareWave wave_{int(rate_)};  // the same wave the audio device plays
};

}  // namespace

std::unique_ptr<SpeakerSink> MakeWavSpeaker(const std::string& path, int sampleRate) {
  if (sampleRate <= 0) return nullptr;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return nullptr;
  return std::make_unique<WavSpeaker>(f, sampleRate);
}

std::unique_ptr<SpeakerSink> MakeSpeakerFromEnvironment() {
  const char* wav = std::getenv("QL3_SPEAKER_WAV");
  if (wav != nullptr && *wav != '\0') return MakeWavSpeaker(wav);
  const char* sound = std::getenv("QL3_SOUND");
  if (sound != nullptr && std::string(sound) == "off") return nullptr;
  return MakeDeviceSpeaker();
}

}  // namespace ql3
