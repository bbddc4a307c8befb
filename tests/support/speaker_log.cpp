/*
 * Records every speaker change into a vector shared by the log and the sink the console owns, then
 * filters that record: GateEdges keeps only changes where the gate flips, and Heard also keeps
 * divisor changes while the gate is open.
 */
#include "speaker_log.h"

namespace ql3::testing {

namespace {

class Sink : public SpeakerSink {
 public:
  explicit Sink(std::shared_ptr<std::vector<SpeakerChange>> out) : out_(std::move(out)) {}
  void Change(uint64_t micros, bool gate, uint16_t divisor) override {
    out_->push_back({micros, gate, divisor});
  }

 private:
  std::shared_ptr<std::vector<SpeakerChange>> out_;
};

}  // namespace

void SpeakerLog::Listen(Console& con) { con.SetSpeakerSink(std::make_unique<Sink>(changes_)); }

std::vector<SpeakerChange> SpeakerLog::GateEdges() const {
  std::vector<SpeakerChange> out;
  // The gate is taken as closed at the start, so a first change that arrives with the gate closed
  // is not an edge.
  bool gate = false;
  for (const SpeakerChange& c : *changes_)
    if (c.gate != gate) {
      gate = c.gate;
      out.push_back(c);
    }
  return out;
}

std::vector<SpeakerChange> SpeakerLog::Heard() const {
  std::vector<SpeakerChange> out;
  for (const SpeakerChange& c : *changes_)
    if (out.empty() || out.back().gate != c.gate || (c.gate && out.back().divisor != c.divisor))
      out.push_back(c);
  return out;
}

}  // namespace ql3::testing
