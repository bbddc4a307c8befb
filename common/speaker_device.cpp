// The host's audio device for the speaker. Without a device sink the
// speaker is silent; the audio device sink takes its place here.
#include "console.h"

namespace ql3 {

std::unique_ptr<SpeakerSink> MakeDeviceSpeaker() { return nullptr; }

}  // namespace ql3
