#pragma once
// All sound goes through the one sound manager: a looping music source and an overlapping effects
// source on its own object, gated by a master flag that is kept in the store. Reach it through
// SoundManager::Instance() on every use (it is found or created on first use).

#include "core/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace tiptoe {

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr const char* kTypeName = "SoundManager";
  static void Describe(TypeBuilder<SoundManager>& type);

  AudioClipPtr _defaultBGClip;
  bool _soundEnabled = true;  // the master flag: the only one stored
  bool _effectEnabled = true;
  bool _musicEnabled = true;
  Ref<AudioSource> _BGAudioSource;
  Ref<AudioSource> _FGAudioSource;
  float _effectsVolume = 0;
  float _musicVolume = 0;

  // Writing the master flag enables or disables both sources and stores the flag.
  bool EnableSounds() const { return _soundEnabled; }
  void SetEnableSounds(bool value);
  bool MusicEnabled() const { return _musicEnabled; }
  void SetMusicEnabled(bool value);
  bool EffectsEnabled() const { return _effectEnabled; }
  void SetEffectsEnabled(bool value);
  // Stores max(v, 0); the source gets that clamped to 0…1.
  void SetEffectsVolume(float value);
  void SetMusicVolume(float value);
  const AudioClipPtr& DefaultBGClip() const { return _defaultBGClip; }
  void SetDefaultBGClip(AudioClipPtr clip) { _defaultBGClip = std::move(clip); }

  void Play();
  // Loops `clip` on the music source from its start (also when it is already playing).
  void PlayBackgroundMusic(const AudioClipPtr& clip);
  // Plays `clip` once over whatever the effects source plays.
  void PlayEffect(const AudioClipPtr& clip);
  // Makes `clip` the effects source's own clip, looping when `status`, and plays it (ungated).
  void PlayEffect(const AudioClipPtr& clip, bool status);
  // Replaces what the effects source plays by `clip`.
  void PlayVocal(const AudioClipPtr& clip);
  // Stops the effects source, one-shots included; the clip is not looked at.
  void StopEffect(const AudioClipPtr& clip);
  bool IsEffectsPlaying() const;
  void Pause() { SetEnableSounds(false); }
  void Resume() { SetEnableSounds(true); }

  void Awake() override;

 private:
  void PersistSetting();
  bool ReadStoredFlag() const;
};

}  // namespace tiptoe
