#pragma once
// Plays clips from an object: one main clip (Play/Stop/Pause, optionally looping) and any number
// of overlapping one-shots. Stop ends the main clip and cuts every one-shot of this source.
// A disabled source (or one on an inactive object) plays nothing: playing it logs a warning, and
// disabling a playing source stops it. With playOnAwake the main clip starts each time the
// source becomes enabled. Volume changes (including direct writes to `volume` and `mute`) reach
// the voices within the frame.

#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/objects/component.h"

namespace tiptoe {

class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  static void Describe(TypeBuilder<AudioSource>& type);

  AudioClipPtr clip;
  bool loop = false;
  float volume = 1;  // clamped to 0…1 when used
  bool mute = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // 0 flat … 1 positioned at this object
  // Tells sources on one object apart in log lines and in the mixer's voices.
  std::string label;

  // (Re)starts the main clip from its beginning, resuming the source if paused.
  void Play();
  // Plays a clip over whatever is playing, at volume × volumeScale (0…1).
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // By clip name from the library; an unknown name logs an error.
  void PlayOneShotNamed(std::string_view clipName);
  void Stop();
  void Pause();
  void UnPause();
  void SetVolume(float value);
  void SetMute(bool value);

  // Anything of this source sounding now (paused sounds do not count).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  SourceId Id() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class AudioSystem;
  // The mixer was replaced: nothing of this source is on the new one yet.
  void ForgetMixer();
  bool CanPlay(const char* what) const;
  std::string Where() const;
  float EffectiveVolume() const;
  VoiceStart Request(const AudioClipPtr& what, float volumeScale, bool looping) const;
  void PushVolume();

  VoiceId main_ = 0;
  bool paused_ = false;
  bool started_ = false;  // has asked the mixer for anything
  float pushedVolume_ = -1;
};

}  // namespace tiptoe
