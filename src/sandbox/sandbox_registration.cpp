/*
 * Registers the three sandbox component types with the type registry in one call.
 */
#include "core/game_types.h"

#include "platform/objects/type_registry.h"
#include "sandbox/panel_toggle.h"
#include "sandbox/trigger_log.h"
#include "sandbox/waypoint_patrol.h"

namespace tiptoe {

void RegisterSandboxTypes() {
  RegisterTypes<PanelToggle, TriggerLog, WaypointPatrol>();
}

}  // namespace tiptoe
