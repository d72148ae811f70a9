/*
 * Owns the engine's one mixer and passes frame time on to it. The pointer is never left null,
 * since a missing mixer becomes a HeadlessMixer both at construction and on replacement, and
 * mixer() relies on that.
 */
#include "platform/audio/audio_system.h"

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"

namespace tiptoe {

AudioSystem::AudioSystem(std::unique_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
  if (!mixer_) mixer_ = std::make_unique<HeadlessMixer>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() { return Engine::Current().System<AudioSystem>(); }

HeadlessMixer* AudioSystem::headless() { return dynamic_cast<HeadlessMixer*>(mixer_.get()); }

void AudioSystem::ReplaceMixer(std::unique_ptr<Mixer> mixer) {
  if (!mixer) mixer = std::make_unique<HeadlessMixer>();
  const std::vector<AudioSource*> sources = Object::FindObjectsOfType<AudioSource>(true);
  std::vector<AudioSource*> playing;
  // isPlaying asks the current mixer, so this has to happen before the swap.
  for (AudioSource* source : sources)
    if (source->isPlaying() && source->clip) playing.push_back(source);
  mixer_ = std::move(mixer);
  // Sources forget their old voice ids before any plays again; otherwise Play would ask the new
  // mixer to stop a voice it never started.
  for (AudioSource* source : sources) source->ForgetMixer();
  for (AudioSource* source : playing) source->Play();
}

void AudioSystem::Animate(float, float unscaledSeconds) { mixer_->Advance(unscaledSeconds); }

}  // namespace tiptoe
