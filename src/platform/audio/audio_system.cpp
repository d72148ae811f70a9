#include "platform/audio/audio_system.h"

#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"

namespace tiptoe {
namespace {

AudioSystem::MixerFactory& Factory() {
  static AudioSystem::MixerFactory factory;
  return factory;
}

}  // namespace

AudioSystem::AudioSystem() {
  if (Factory()) mixer_ = Factory()();
  if (!mixer_) mixer_ = std::make_unique<HeadlessMixer>();
}

AudioSystem& AudioSystem::Current() { return Engine::Current().System<AudioSystem>(); }

void AudioSystem::SetMixerFactory(MixerFactory factory) { Factory() = std::move(factory); }

HeadlessMixer* AudioSystem::headless() { return dynamic_cast<HeadlessMixer*>(mixer_.get()); }

void AudioSystem::Animate(float, float unscaledSeconds) { mixer_->Advance(unscaledSeconds); }

}  // namespace tiptoe
