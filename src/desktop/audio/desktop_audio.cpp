/*
 * Chooses between two mixers and hands back one or the other, not null. The environment is read
 * first, so a dummy driver gets the headless mixer without SDL being opened; a device that fails
 * to open gets it too.
 */
#include "desktop/audio/desktop_audio.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop/audio/sdl_mixer.h"
#include "platform/audio/headless_mixer.h"
#include "platform/log/debug_log.h"

namespace tiptoe {

std::unique_ptr<Mixer> MakeDesktopMixer() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::string_view(driver) == "dummy") {
    Debug::Log("Sound is off: SDL_AUDIODRIVER is 'dummy'");
    return std::make_unique<HeadlessMixer>();
  }
  Result<std::unique_ptr<SdlMixer>> device = SdlMixer::Open();
  if (device) {
    Debug::Log("Sound plays on the default audio device");
    return std::move(*device);
  }
  Debug::Log("Sound is off: " + device.error() + "; the game runs silently");
  return std::make_unique<HeadlessMixer>();
}

}  // namespace tiptoe
