/*
 * Turns its object by a fixed step, 180 degrees over 60 updates.
 */
#include "ai/birds_fly.h"

#include "platform/objects/transform.h"

namespace tiptoe {

void BirdsFly::Describe(TypeBuilder<BirdsFly>&) {}

void BirdsFly::Update() { transform().Rotate({0, -3, 0}); }

}  // namespace tiptoe
