#pragma once
// The runtime's Mixer on a real sound device through SDL2_mixer: each voice is one mixer
// channel (looping music loops its channel), so one-shots overlap freely; a source's volume and
// pause reach all of its channels, and stopping a source cuts its one-shots too. Clips are
// rendered to PCM on first play (clip_synth.h) and kept, converted to the device's format.
// Voices play flat: spatialBlend is not applied.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/log/result.h"

struct Mix_Chunk;

namespace tiptoe {

class SdlMixer : public Mixer {
 public:
  static constexpr int kChannels = 32;      // to start with; more are added when all are busy
  static constexpr int kMaxChannels = 128;

  // Opens the default sound device; fails with the reason when there is none.
  static Result<std::unique_ptr<SdlMixer>> Open();
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  VoiceId StartVoice(const VoiceStart& start) override;
  void StopVoice(VoiceId voice) override;
  void StopSource(SourceId source) override;
  void SetSourceVolume(SourceId source, float volume) override;
  void SetSourcePaused(SourceId source, bool paused) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  bool IsSourcePlaying(SourceId source) const override;
  // Forgets voices whose channels have finished.
  void Advance(float seconds) override;

  // The device channel's volume for a voice, 0…1; -1 for a voice that is not live.
  float VoiceVolume(VoiceId voice) const;
  int LiveVoices() const { return static_cast<int>(voices_.size()); }

 private:
  struct Sound;
  struct Voice {
    VoiceId id = 0;
    SourceId source = 0;
    int channel = -1;
    float sourceVolume = 1, volumeScale = 1;
    bool paused = false;
  };
  SdlMixer(int frequency, unsigned short format, int channels);
  std::shared_ptr<Sound> SoundFor(const AudioClipPtr& clip);
  int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);
  const Voice* Find(VoiceId voice) const;

  int frequency_;
  unsigned short format_;
  int outputChannels_;
  int allocated_ = kChannels;
  std::vector<Voice> voices_;
  // Keyed by the clip object: a re-registered clip is a new object and renders anew.
  std::map<const AudioClip*, std::pair<AudioClipPtr, std::shared_ptr<Sound>>> sounds_;
  VoiceId next_ = 1;
};

}  // namespace tiptoe
