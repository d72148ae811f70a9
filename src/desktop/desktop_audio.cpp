/*
 * Hands AudioSystem a factory for the desktop mixer and can tell afterwards whether that factory
 * served the current run. MakeDesktopMixer notes the run's id, and InstallDesktopAudio compares it
 * with the running engine's. The factory therefore has to be set before the run's audio starts.
 */
#include "desktop/desktop_audio.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop/desktop_app.h"
#include "desktop/sdl_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"

namespace tiptoe {

namespace {

// The engine run whose mixer the desktop chose last.
std::uint64_t g_chosenForRun = 0;

}  // namespace

std::unique_ptr<Mixer> MakeDesktopMixer() {
  // Noted before the choice, so a run that ends up silent still counts as chosen here.
  if (Engine::Exists()) g_chosenForRun = Engine::Current().RunId();
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::string_view(driver) == "dummy") {
    Debug::Log("Sound is off: SDL_AUDIODRIVER is 'dummy'");
    return std::make_unique<HeadlessMixer>();
  }
  std::string why;
  if (std::unique_ptr<SdlMixer> device = SdlMixer::Open(&why)) {
    Debug::Log("Sound plays on the default audio device");
    return device;
  }
  Debug::Log("Sound is off: " + why + "; the game runs silently");
  return std::make_unique<HeadlessMixer>();
}

void PrepareDesktopAudio() { AudioSystem::SetMixerFactory(MakeDesktopMixer); }

bool InstallDesktopAudio() {
  PrepareDesktopAudio();
  AudioSystem& audio = AudioSystem::Current();
  // Checked after Current(), so a factory call made inside it has already stored this run's id.
  if (g_chosenForRun != Engine::Current().RunId())
    Debug::LogWarning("Audio started before the desktop front end opened; it stays silent");
  return audio.headless() == nullptr;
}

void UninstallDesktopAudio() { AudioSystem::SetMixerFactory({}); }

}  // namespace tiptoe
