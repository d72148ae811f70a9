/*
 * Fans the single start-up call out to each module's own registration function, in fixed order.
 */
#include "platform/platform_types.h"

namespace tiptoe {

void RegisterPlatformTypes() {
  RegisterAnimationTypes();
  RegisterAudioTypes();
  RegisterInputTypes();
  RegisterNavigationTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterServiceTypes();
  RegisterUiTypes();
}

}  // namespace tiptoe
