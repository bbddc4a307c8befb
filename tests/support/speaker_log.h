// What a console's speaker did, on the console's clock: every change of the
// gate or the divisor as the console hands it to its sink.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console.h"

namespace ql3::testing {

struct SpeakerChange {
  uint64_t micros = 0;
  bool gate = false;
  uint16_t divisor = 0;
};

// Listens to a console's speaker. The console owns the sink it is given;
// the changes are shared between the two, so either may go first.
class SpeakerLog {
 public:
  SpeakerLog() = default;
  explicit SpeakerLog(Console& con) { Listen(con); }

  // From now on, in place of the console's own sink. A new sink first
  // hears the speaker as it is, so Clear() after it when only what follows
  // counts.
  void Listen(Console& con);
  void Clear() { changes_->clear(); }

  const std::vector<SpeakerChange>& Changes() const { return *changes_; }
  // Each opening and closing of the gate, with the divisor then.
  std::vector<SpeakerChange> GateEdges() const;
  // What can be heard: the gate's edges and, while it is open, every change
  // of pitch.
  std::vector<SpeakerChange> Heard() const;

 private:
  std::shared_ptr<std::vector<SpeakerChange>> changes_ =
      std::make_shared<std::vector<SpeakerChange>>();
};

}  // namespace ql3::testing
