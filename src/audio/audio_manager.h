#pragma once
// A self-contained variant of the clip registry with its own two sources and on/off toggles for
// sound and music, wired to buttons in scene files. The game itself plays through SoundManager.

#include <string>

#include "audio/audio_clips_source.h"
#include "platform/audio/audio_source.h"

namespace tiptoe {

class AudioManager : public AudioClipsSource {
 public:
  static constexpr const char* kTypeName = "AudioManager";
  static void Describe(TypeBuilder<AudioManager>& type);

  static inline Ref<AudioManager> Instance;
  static inline bool IsSoundOn = true;
  static inline bool IsMusicOn = true;

  std::string SoundBtnEnabledImage, SoundBtnDisabledImage;  // sprite names
  std::string MusicBtnEnabledImage, MusicBtnDisabledImage;
  Ref<AudioSource> SfxSource;    // made on demand
  Ref<AudioSource> SoundSource;  // made on demand

  // `source` if it is set, else a new child object with a source (fully 3D when is3D).
  AudioSource* CheckNullAudioSource(AudioSource* source, bool is3D);
  void setAudioPref(AudioSource& source, const AudioClipPtr& clip, bool loop, float volume);
  void PlaySingleBg(const AudioClipPtr& clip, float v, bool loop);
  void PlaySingleSfx(const AudioClipPtr& clip, float v);
  void PlayOnShot(const AudioClipPtr& clip, float v, AudioSource* source);
  void StopSingle();
  void StopSFx();
  void StopExtraSFx(AudioSource* source);
  void ResumeBgSound();
  // The button is named by its object path, as buttons pass it in scene files.
  void SoundToggling(std::string button);
  void MusicToggling(std::string button);

  void Awake() override;

 private:
  void ShowOnButton(const std::string& button, const std::string& sprite);
};

}  // namespace tiptoe
