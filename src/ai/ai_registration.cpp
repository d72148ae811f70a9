/*
 * Registers the eight component types listed below in one call, RegisterAiTypes. Adding another to
 * that list also means including its header here.
 */
#include "core/game_types.h"

#include "ai/birds_fly.h"
#include "ai/deer_movements.h"
#include "ai/enemy_script.h"
#include "ai/enemy_wandering.h"
#include "ai/key_rotate.h"
#include "ai/kid_running.h"
#include "ai/neighbour_ai.h"
#include "ai/sky_rotation.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterAiTypes() {
  RegisterTypes<BirdsFly, deerMOvements, EnemyScript, EnemyWandering, keyRotate, KidRunning,
                NeighbourAI, SkyRotation>();
}

}  // namespace tiptoe
