/*
 * Counts and logs what enters and leaves the trigger; counting and logging come before the clip
 * checks, so they happen even without a clip or a sound manager.
 */
#include "sandbox/trigger_log.h"

#include "audio/sound_manager.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider.h"

namespace tiptoe {

void TriggerLog::OnTriggerEnter(Collider& other) {
  ++entered;
  Debug::Log("'" + other.gameObject()->name() + "' entered '" + gameObject()->name() + "'");
  if (!enterClip) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(enterClip);
}

void TriggerLog::OnTriggerExit(Collider& other) {
  ++left;
  Debug::Log("'" + other.gameObject()->name() + "' left '" + gameObject()->name() + "'");
}

}  // namespace tiptoe
