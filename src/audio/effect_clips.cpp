/*
 * Resolves a clip field against the current registry and plays it through the sound manager.
 */
#include "audio/effect_clips.h"

#include "audio/sound_manager.h"

namespace tiptoe::effect_clips {

AudioClipPtr Clip(ClipField field) {
  AudioClipsSource* registry = AudioClipsSource::Instance.Get();
  return registry ? registry->*field : nullptr;
}

void Play(ClipField field) {
  const AudioClipPtr clip = Clip(field);
  if (!clip) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
}

// Works even without a registry, because StopEffect ignores the clip it is given.
void Stop(ClipField field) {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopEffect(Clip(field));
}

}  // namespace tiptoe::effect_clips
