/*
 * Turns gravity on at start and lets a sequence deactivate the object later; without rb, only the
 * timed removal happens.
 */
#include "player/water_baloon.h"

#include "platform/objects/game_object.h"

namespace tiptoe {

void WaterBaloon::Describe(TypeBuilder<WaterBaloon>& type) { type.Field("rb", &WaterBaloon::rb); }

void WaterBaloon::Start() {
  if (rb) rb->useGravity = true;
  StartSequence(wait());
}

Sequence WaterBaloon::wait() {
  co_await WaitRealSeconds(kLifeSeconds);
  gameObject()->SetActive(false);
}

}  // namespace tiptoe
