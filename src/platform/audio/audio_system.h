#pragma once
// The running engine's mixer, advanced by unscaled frame time after each frame's updates
// (a paused or slowed game still plays its sounds at their own pace). The engine makes it with
// the mixer of its set-up (a HeadlessMixer unless the front end gives another); a front end that
// opens its sound device later swaps it in with ReplaceMixer.

#include <memory>

#include "platform/audio/mixer.h"
#include "platform/frame/engine_system.h"

namespace tiptoe {

class HeadlessMixer;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<Mixer> mixer);
  ~AudioSystem() override;
  // The running engine's audio.
  static AudioSystem& Current();

  Mixer& mixer() { return *mixer_; }
  // The headless mixer, or nullptr when another one is installed.
  HeadlessMixer* headless();
  // Plays on `mixer` from now on. Sources playing their clip start it again on the new mixer (from
  // its beginning); one-shots in flight end with the old mixer.
  void ReplaceMixer(std::unique_ptr<Mixer> mixer);

  SystemOrder Order() const override { return SystemOrder::Audio; }
  void Animate(float scaledSeconds, float unscaledSeconds) override;

 private:
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace tiptoe
