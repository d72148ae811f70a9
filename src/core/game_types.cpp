/*
 * Registers the platform's types and then each game folder's, giving front ends and tests one
 * start-up call.
 */
#include "core/game_types.h"

#include "platform/platform_types.h"

namespace tiptoe {

void RegisterGameTypes() {
  RegisterPlatformTypes();
  RegisterAiTypes();
  RegisterCoreTypes();
  RegisterGameAudioTypes();
  RegisterGameServiceTypes();
  RegisterGameUiTypes();
  RegisterLevelTypes();
  RegisterMenuTypes();
  RegisterPlayerTypes();
  RegisterSandboxTypes();
}

}  // namespace tiptoe
