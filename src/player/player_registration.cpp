/*
 * Hands the six player component types to the type registry in one call; a new player component
 * has to join this list to be registered here.
 */
#include "core/game_types.h"

#include "platform/objects/type_registry.h"
#include "player/change_player_dot.h"
#include "player/grab_things_script.h"
#include "player/open_respective_door.h"
#include "player/pin_code_check.h"
#include "player/player_manager.h"
#include "player/water_baloon.h"

namespace tiptoe {

void RegisterPlayerTypes() {
  RegisterTypes<ChangePlayerDot, GrabThingsScript, OpenRespectiveDoor, PinCodeCheck, PlayerManager,
                WaterBaloon>();
}

}  // namespace tiptoe
