#pragma once
// What audio sources drive: voices (one playing clip each) grouped by source. Device-neutral so
// the headless mixer keeps exact state for tests and a desktop mixer can play the same requests.
//
// Volumes: a voice sounds at its source's volume times its own scale (1 for a source's main clip,
// the one-shot's volumeScale otherwise). Time: mixers play in real time; the engine advances the
// headless one by unscaled frame time, so audio does not slow down or stop with the time scale.

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"

namespace tiptoe {

using VoiceId = std::uint64_t;   // 0: no voice
using SourceId = std::uint64_t;  // 0: no source

struct VoiceStart {
  SourceId source = 0;
  std::string sourceLabel;  // for logs and tests; may be empty
  AudioClipPtr clip;
  float sourceVolume = 1;  // 0…1, already muted to 0 when the source is muted
  float volumeScale = 1;   // 0…1
  bool loop = false;
  float spatialBlend = 0;  // 0 flat … 1 fully positioned
  Vector3 position{0, 0, 0};
};

class Mixer {
 public:
  virtual ~Mixer() = default;
  // Starts a voice; 0 when it cannot play (no clip, no free channel…).
  virtual VoiceId StartVoice(const VoiceStart& start) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  // Stops every voice of the source.
  virtual void StopSource(SourceId source) = 0;
  virtual void SetSourceVolume(SourceId source, float volume) = 0;
  // Paused voices keep their place and resume from it.
  virtual void SetSourcePaused(SourceId source, bool paused) = 0;
  // Started, not finished, not stopped, not paused.
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  virtual bool IsSourcePlaying(SourceId source) const = 0;
  // Real seconds have passed (once a frame).
  virtual void Advance(float seconds) = 0;
};

}  // namespace tiptoe
