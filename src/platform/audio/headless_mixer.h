#pragma once
// A mixer without a device: it keeps every voice's exact state in (unscaled) game time, for
// headless runs and tests. A voice that starts during a frame counts its time from the end of
// that frame; a non-looping voice ends once its clip's length has played; looping voices run
// until stopped; paused voices do not advance.

#include <string_view>
#include <vector>

#include "platform/audio/mixer.h"

namespace tiptoe {

struct VoiceInfo {
  VoiceId id = 0;
  SourceId source = 0;
  std::string sourceLabel;
  AudioClipPtr clip;
  float sourceVolume = 1, volumeScale = 1;
  bool loop = false, paused = false;
  float spatialBlend = 0;
  float elapsed = 0;  // seconds played (looping voices keep counting)
  bool fresh = true;  // started since the last Advance
  float volume() const { return sourceVolume * volumeScale; }
};

class HeadlessMixer : public Mixer {
 public:
  VoiceId StartVoice(const VoiceStart& start) override;
  void StopVoice(VoiceId voice) override;
  void StopSource(SourceId source) override;
  void SetSourceVolume(SourceId source, float volume) override;
  void SetSourcePaused(SourceId source, bool paused) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  bool IsSourcePlaying(SourceId source) const override;
  void Advance(float seconds) override;

  // Voices not yet finished or stopped (paused ones included), in start order.
  const std::vector<VoiceInfo>& Voices() const { return voices_; }
  // Playing (unpaused) voices of a clip, or of a source.
  int CountPlaying(std::string_view clipName) const;
  int CountPlaying(SourceId source) const;

 private:
  std::vector<VoiceInfo> voices_;
  VoiceId next_ = 1;
};

}  // namespace tiptoe
