#pragma once
// The running engine's mixer, advanced by unscaled frame time after each frame's updates
// (a paused or slowed game still plays its sounds at their own pace).
// The front end chooses the mixer before the engine starts with SetMixerFactory; by default
// each engine gets a HeadlessMixer.

#include <functional>
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/frame/engine_system.h"

namespace tiptoe {

class HeadlessMixer;

class AudioSystem : public EngineSystem {
 public:
  using MixerFactory = std::function<std::unique_ptr<Mixer>()>;

  AudioSystem();
  // The running engine's audio, created on first use.
  static AudioSystem& Current();
  // For engines whose audio is created afterwards; an empty factory restores the headless mixer.
  static void SetMixerFactory(MixerFactory factory);

  Mixer& mixer() { return *mixer_; }
  // The headless mixer, or nullptr when another one is installed.
  HeadlessMixer* headless();

  void Animate(float scaledSeconds, float unscaledSeconds) override;

 private:
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace tiptoe
