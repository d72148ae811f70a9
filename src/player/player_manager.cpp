/*
 * Turns trigger contacts and button presses into thefts, throws and shots. OnTriggerStay arms an
 * item by setting grabItem and GrabObj, and GrabItem spends that state: depending on the level and
 * the item, it hands over the gun, hangs the item on Dest1 or sends it to Dest. Dest1 is also the
 * link to a later throw, because ThrowPickAble takes whatever is the first child there. The
 * delayed steps run as sequences on real time, so they finish after the handler that started them
 * has returned.
 */
#include "player/player_manager.h"

#include <string>

#include "ai/enemy_script.h"
#include "audio/effect_clips.h"
#include "level/current_level.h"
#include "platform/log/debug_log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "player/grab_things_script.h"
#include "player/interaction_tags.h"
#include "ui/ui_calls.h"

namespace tiptoe {

void PlayerManager::Describe(TypeBuilder<PlayerManager>& type) {
  type.Field("itemToSteal", &PlayerManager::itemToSteal)
      .Field("grabItem", &PlayerManager::grabItem)
      .Field("GrabObj", &PlayerManager::GrabObj)
      .Field("GrabButton", &PlayerManager::GrabButton)
      .Field("Dest", &PlayerManager::Dest)
      .Field("Dest1", &PlayerManager::Dest1)
      .Field("ThrowButton", &PlayerManager::ThrowButton)
      .Field("EnemyInjection", &PlayerManager::EnemyInjection)
      .Field("InjectionShootButton", &PlayerManager::InjectionShootButton)
      .Field("InjectionGun", &PlayerManager::InjectionGun)
      .Field("MuzzleFlash", &PlayerManager::MuzzleFlash)
      .Field("BrokenObject", &PlayerManager::BrokenObject)
      .Operation("GrabItem", &PlayerManager::GrabItem)
      .Operation("ThrowPickAble", &PlayerManager::ThrowPickAble)
      .Operation("InjectionThrow", &PlayerManager::InjectionThrow);
}

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  // An unset reference is skipped, so callers need not test each scene object first.
  if (object) object->SetActive(active);
}

// The item's solid box (its reach may be a box trigger too).
BoxCollider* SolidBox(GameObject& item) {
  // A non-trigger box wins wherever it stands in the list; a trigger box is only the fallback. For
  // example, {trigger, solid} gives the second box, {trigger, trigger} the first, and an item
  // without boxes gives nullptr.
  BoxCollider* first = nullptr;
  for (BoxCollider* box : item.GetComponents<BoxCollider>()) {
    if (!box->isTrigger) return box;
    if (!first) first = box;
  }
  return first;
}

bool IsThrowable(GameObject& item) {
  // The tag is looked for on the item's first child, not on the item, so reordering the children
  // can change how a stolen item is handled. An item without children is not throwable.
  Transform* first = item.transform().GetChild(0);
  return first && first->gameObject()->CompareTag(interaction::kThrowTag);
}

// The item's GrabThingsScript when it may still be stolen, else nullptr.
GrabThingsScript* StealableScript(GameObject& item) {
  auto* script = item.GetComponent<GrabThingsScript>();
  return script && !script->stolen() ? script : nullptr;
}

}  // namespace

void PlayerManager::Start() {
  grabItem = false;
  itemToSteal = current_level::ItemCount();
}

void PlayerManager::OnTriggerStay(Collider& other) {
  GameObject& item = *other.gameObject();
  if (!item.CompareTag(interaction::kItemsToGrabTag)) return;
  GrabThingsScript* script = StealableScript(item);
  if (!script) return;  // stolen already: it cannot be counted twice
  Debug::Log("item available");
  if (!script->GrabMe) return;
  Debug::Log("ready to Steal item");
  grabItem = true;
  SetActive(GrabButton, true);
  // This runs for each overlapping item, so with two armed ones in reach the last one reported is
  // the one GrabItem takes.
  GrabObj = &item;
}

void PlayerManager::OnTriggerExit(Collider& other) {
  GameObject& item = *other.gameObject();
  // A stolen item is ignored here, so its leaving cannot disarm another item in reach. When a
  // stealable one leaves, the button goes off, and a neighbour that still overlaps is armed again
  // by its next OnTriggerStay.
  if (!item.CompareTag(interaction::kItemsToGrabTag) || !StealableScript(item)) return;
  grabItem = false;
  SetActive(GrabButton, false);
}

void PlayerManager::GrabItem() {
  if (current_level::ItemCount() == 0) return;
  GameObject* item = GrabObj.Get();
  if (grabItem && item) {
    SetActive(GrabButton, false);
    Debug::Log("item Grabbed");
    // Disarmed before the item is handled: a second press before the next arming steals nothing
    // and only plays the sound.
    grabItem = false;
    itemToSteal -= 1;
    Debug::Log(item->name() + "Object Name");
    // From here on StealableScript rejects the item, so the trigger callbacks cannot arm it again
    // while it is carried or in flight.
    if (auto* script = item->GetComponent<GrabThingsScript>()) script->MarkStolen();
    ui_calls::AddScore();
    // The level is tested before the item, so in a gun level even a throwable item is simply
    // hidden and never reaches Dest1.
    if (interaction::IsInjectionGunLevel(current_level::SelectedLevel())) {
      item->SetActive(false);
      SetActive(GrabButton, false);
      SetActive(InjectionGun, true);
      SetActive(InjectionShootButton, true);
    } else if (IsThrowable(*item)) {
      PickUpThrowable(*item);
    } else {
      SendToDest(*item);
    }
  } else if (grabItem) {
    // The armed item is gone from the scene: nothing is left to steal.
    grabItem = false;
    SetActive(GrabButton, false);
  }
  effect_clips::Play(&AudioClipsSource::grab);
}

void PlayerManager::PickUpThrowable(GameObject& item) {
  // The box and gravity stay off while the item is carried; ThrowPickAble switches both back on,
  // finding the box by the same search.
  if (BoxCollider* box = SolidBox(item)) box->SetEnabled(false);
  if (auto* body = item.GetComponent<Rigidbody>()) body->useGravity = false;
  if (Dest1) {
    Tweens::Move(item, Dest1->transform().position(), kPickUpSeconds);
    item.transform().SetParent(&Dest1->transform());
  }
  SetActive(ThrowButton, true);
}

void PlayerManager::SendToDest(GameObject& item) {
  // The flight is longer than the item's life: removal at 1.2 s comes 0.7 s before a 1.9 s flight
  // would end, so changing either constant changes how much of it is seen.
  if (Dest) Tweens::Move(item, Dest->transform().position(), kStolenFlightSeconds);
  StartSequence(Wait(Ref<GameObject>(&item)));
}

Sequence PlayerManager::Wait(Ref<GameObject> item) {
  co_await WaitRealSeconds(kStolenRemovalSeconds);
  // The item may have gone during the wait; SetActive tests the reference again at this point.
  SetActive(item, false);
  SetActive(GrabButton, false);
}

void PlayerManager::ThrowPickAble() {
  Transform* held = Dest1 ? Dest1->transform().GetChild(0) : nullptr;
  if (!held) return;  // nothing carried
  GameObject& carried = *held->gameObject();
  // A throw cuts the pick-up glide short, so the object is not pulled back to the hold point.
  Tweens::Kill(&carried);
  if (auto* body = carried.GetComponent<Rigidbody>()) body->useGravity = true;
  // The throw is a jump in position, not a push: with forward (0, 0, 1), an object held at (1, 2,
  // 3) lands at (1, 2, 8). The box is enabled only after the jump, so it is not solid at the hold
  // point.
  held->SetPosition(held->position() + kThrowDistance * transform().forward());
  if (BoxCollider* box = SolidBox(carried)) box->SetEnabled(true);
  held->SetParent(nullptr);
  SetActive(ThrowButton, false);
  if (GameObject* chemical = current_level::ChemicalDoctor()) chemical->SetActive(false);
  if (GameObject* doctor = current_level::Doctor()) doctor->SetActive(true);
  StartSequence(WaitGlas());
}

Sequence PlayerManager::WaitGlas() {
  effect_clips::Play(&AudioClipsSource::GlassBreak);
  co_await WaitRealSeconds(kBreakSeconds);
  // What breaks is the level's item 0, whichever object was thrown.
  GameObject* first = current_level::Item(0);
  if (!first || !BrokenObject) co_return;  // a level without items has nothing to break
  // Placed while the item's transform is at hand and before it is activated, so the broken form
  // first appears in the right spot.
  BrokenObject->transform().SetPosition(first->transform().position());
  BrokenObject->transform().SetRotation(first->transform().rotation());
  first->SetActive(false);
  BrokenObject->SetActive(true);
}

void PlayerManager::InjectionThrow() {
  // Flash and sound come before the ray, so a shot that hits nothing still has both.
  if (MuzzleFlash) {
    MuzzleFlash->SetActive(true);
    if (auto* particles = MuzzleFlash->GetComponent<ParticleSystem>()) particles->Play();
  }
  effect_clips::Play(&AudioClipsSource::Gun);
  Camera* eye = Camera::main();
  if (!eye) return;
  // Triggers as the project's physics setting says (by default the shot passes through them).
  auto hit = Physics::Raycast(eye->transform().position(), eye->transform().forward(), kShotRange);
  if (!hit) return;
  Debug::Log(hit->gameObject->name() + " Shoot");
  if (!hit->gameObject->CompareTag(interaction::kEnemyTag)) return;
  // Only an enemy that can be knocked out is: another kind of "Enemy" just takes the hit.
  EnemyScript* enemy = hit->gameObject->GetComponentInParent<EnemyScript>();
  if (!enemy) return;
  SetActive(EnemyInjection, true);
  enemy->DieAnimation();
  // A time-up in the 2 s before the level completes would open the extra-time offer over the win.
  if (enemy->knockedOut()) current_level::StopTimer();
}

}  // namespace tiptoe
