/*
 * Registers the four service component types with the type registry, in a single call.
 */
#include "core/game_types.h"

#include "platform/objects/type_registry.h"
#include "services/backend_manager.h"
#include "services/monetization_manager.h"
#include "services/share.h"
#include "services/toast.h"

namespace tiptoe {

void RegisterGameServiceTypes() {
  RegisterTypes<BackendManager, MonetizationManager, Share, Toast>();
}

}  // namespace tiptoe
