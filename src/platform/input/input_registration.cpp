/*
 * Hands the input types to the type registry, so one call covers them both.
 */
#include "platform/platform_types.h"

#include "platform/input/first_person_controller.h"
#include "platform/input/touch_controls.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterInputTypes() {
  RegisterTypes<FirstPersonController, TouchControls>();
}

}  // namespace tiptoe
