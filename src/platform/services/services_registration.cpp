/*
 * Registers the house ad card type through the object type registry.
 */
#include "platform/platform_types.h"

#include "platform/objects/type_registry.h"
#include "platform/services/house_ad_card.h"

namespace tiptoe {

void RegisterServiceTypes() {
  RegisterTypes<HouseAdCard>();
}

}  // namespace tiptoe
