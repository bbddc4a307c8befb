// The host's audio device for the speaker when the build has no audio
// library: the speaker is silent. With PortAudio the device sink lives in
// speaker_portaudio.cpp.
#include "console.h"
#include "speaker_probe.h"

namespace ql3 {

#ifndef QL3_HAVE_PORTAUDIO
std::unique_ptr<SpeakerSink> MakeDeviceSpeaker(const AudioPlaces&) { return nullptr; }
#endif

}  // namespace ql3
