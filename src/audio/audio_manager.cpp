/*
 * Plays music and effects through two sources of its own, each made as a child object when first
 * needed. Static flags for sound and music gate playback; with a flag off, PlaySingleBg and
 * PlaySingleSfx still prepare their source without starting it. The toggles flip a flag and then
 * swap the sprite on the button that called them.
 */
#include "audio/audio_manager.h"

#include "platform/objects/game_object.h"
#include "platform/log/debug_log.h"
#include "platform/ui/image.h"

namespace tiptoe {

void AudioManager::Describe(TypeBuilder<AudioManager>& type) {
  type.Base<AudioClipsSource>()
      .Field("SoundBtnEnabledImage", &AudioManager::SoundBtnEnabledImage)
      .Field("SoundBtnDisabledImage", &AudioManager::SoundBtnDisabledImage)
      .Field("MusicBtnEnabledImage", &AudioManager::MusicBtnEnabledImage)
      .Field("MusicBtnDisabledImage", &AudioManager::MusicBtnDisabledImage)
      .Operation("StopSingle", &AudioManager::StopSingle)
      .Operation("StopSFx", &AudioManager::StopSFx)
      .Operation("ResumeBgSound", &AudioManager::ResumeBgSound)
      .Operation("SoundToggling", &AudioManager::SoundToggling)
      .Operation("MusicToggling", &AudioManager::MusicToggling);
}

// Does not call the base Awake, so AudioClipsSource::Instance stays untouched and this object's
// clips are not the ones SceneMusic or effect_clips read. A second manager destroys its whole game
// object, not just this component.
void AudioManager::Awake() {
  // Not the clip registry's instance: this one keeps its own.
  if (!Instance) {
    Instance = this;
    DontDestroyOnLoad(gameObject());
  } else {
    Destroy(gameObject());
  }
}

AudioSource* AudioManager::CheckNullAudioSource(AudioSource* source, bool is3D) {
  if (source) return source;
  GameObject* holder = GameObject::Create("AudioSource");
  // Hangs the new source under this object, which Awake keeps across scene changes.
  holder->transform().SetParent(&transform(), false);
  auto* created = holder->AddComponent<AudioSource>();
  created->spatialBlend = is3D ? 1.0f : 0.0f;
  return created;
}

// Only sets properties; starting playback is left to the caller. The rename applies to the whole
// object that holds the source.
void AudioManager::setAudioPref(AudioSource& source, const AudioClipPtr& clip, bool loop, float volume) {
  source.gameObject()->SetName(clip ? clip->name : std::string("AudioSource"));
  source.playOnAwake = true;
  source.loop = loop;
  source.SetVolume(volume);
  source.clip = clip;
}

void AudioManager::PlaySingleBg(const AudioClipPtr& clip, float v, bool loop) {
  SoundSource = CheckNullAudioSource(SoundSource.Get(), false);
  if (!IsMusicOn) {
    // With music off the clip is only put in place; MusicToggling starts it when music comes back
    // on.
    setAudioPref(*SoundSource, clip, true, v);
    return;
  }
  // Only the clip that was paused resumes where it was; a new clip starts from its beginning.
  const bool resumes = SoundSource->isPaused() && SoundSource->clip == clip;
  // Must follow the comparison above, since it overwrites the clip being compared. With A paused,
  // asking for A unpauses it, while asking for B plays B from its start.
  setAudioPref(*SoundSource, clip, loop, v);
  if (resumes) SoundSource->UnPause();
  else SoundSource->Play();
}

void AudioManager::PlaySingleSfx(const AudioClipPtr& clip, float v) {
  SfxSource = CheckNullAudioSource(SfxSource.Get(), false);
  if (!IsSoundOn) {
    setAudioPref(*SfxSource, clip, true, v);
    return;
  }
  setAudioPref(*SfxSource, clip, false, v);
  if (!SfxSource->isPlaying()) SfxSource->Play();
}

void AudioManager::PlayOnShot(const AudioClipPtr&, float, AudioSource* source) {
  if (!IsSoundOn) return;
  AudioSource* ensured = CheckNullAudioSource(source, false);
  if (!ensured->isPlaying()) ensured->Play();
}

void AudioManager::StopSingle() {
  // Pausing instead of stopping keeps the position that PlaySingleBg can later resume from.
  if (SoundSource && SoundSource->isPlaying()) SoundSource->Pause();
}

void AudioManager::StopSFx() {
  if (SfxSource) SfxSource->Stop();
}

void AudioManager::StopExtraSFx(AudioSource* source) {
  if (source) source->Stop();
}

void AudioManager::ResumeBgSound() {
  if (IsSoundOn && SoundSource && !SoundSource->isPlaying()) SoundSource->Play();
}

void AudioManager::SoundToggling(std::string button) {
  IsSoundOn = !IsSoundOn;
  ShowOnButton(button, IsSoundOn ? SoundBtnEnabledImage : SoundBtnDisabledImage);
}

void AudioManager::MusicToggling(std::string button) {
  if (IsMusicOn) {
    IsMusicOn = false;
    StopSingle();
  } else {
    IsMusicOn = true;
    // Without a source there is nothing to start yet; the next PlaySingleBg makes one.
    if (SoundSource && !SoundSource->isPlaying()) SoundSource->Play();
  }
  ShowOnButton(button, IsMusicOn ? MusicBtnEnabledImage : MusicBtnDisabledImage);
}

void AudioManager::ShowOnButton(const std::string& button, const std::string& sprite) {
  GameObject* target = GameObject::Find(button);
  Image* image = target ? target->GetComponent<Image>() : nullptr;
  // The flag has already flipped by the time this runs, so a wrong path leaves the old sprite but
  // the setting still changes.
  if (!image) {
    Debug::LogError("AudioManager: no button image at '" + button + "'");
    return;
  }
  image->sprite = sprite;
}

}  // namespace tiptoe
