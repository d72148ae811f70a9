/*
 * Registers the level control's three component types, so that scene files can name them.
 */
#include "core/game_types.h"

#include "level/complete.h"
#include "level/gameplay_handler.h"
#include "level/timer_script.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterLevelTypes() {
  RegisterTypes<Complete, GamePlayHandler, TimerScript>();
}

}  // namespace tiptoe
