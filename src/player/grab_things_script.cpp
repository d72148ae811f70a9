/*
 * Turns the player's trigger events into the GrabMe flag, with stolen_ as a lock that is never
 * released.
 */
#include "player/grab_things_script.h"

#include "platform/objects/game_object.h"
#include "platform/physics/collider.h"
#include "player/interaction_tags.h"

namespace tiptoe {

void GrabThingsScript::Describe(TypeBuilder<GrabThingsScript>& type) { type.Field("GrabMe", &GrabThingsScript::GrabMe); }

void GrabThingsScript::MarkStolen() {
  stolen_ = true;
  GrabMe = false;
}

void GrabThingsScript::OnTriggerStay(Collider& other) {
  // While check is set, a GrabMe cleared from elsewhere stays false until the player leaves and
  // comes back.
  if (stolen_ || check || !other.gameObject()->CompareTag(interaction::kPlayerTag)) return;
  GrabMe = true;
  check = true;
}

void GrabThingsScript::OnTriggerExit(Collider& other) {
  if (!check || !other.gameObject()->CompareTag(interaction::kPlayerTag)) return;
  GrabMe = false;
  check = false;
}

}  // namespace tiptoe
