#pragma once
// The player's three hand actions, each the handler of a HUD button: stealing the item in reach
// (GrabItem, the steal button), throwing the carried object (ThrowPickAble, the throw button) and
// shooting the injection gun (InjectionThrow, the shoot button).
//
// An item is in reach while it overlaps the player's trigger volume and its own GrabThingsScript
// has seen the player; the steal button shows while one is armed. A stolen item flies to Dest and
// is gone 1.2 s of real time after the press; a throwable is carried at Dest1 until thrown 5 units
// ahead; in the injection-gun levels (5, 6, 10) the first steal hands the player the gun. Each
// steal counts once, and adds to the score.
//
// What the scene must give it: on the player object, a trigger collider (the player's reach) next
// to this component and a tag "Player"; the HUD buttons GrabButton, ThrowButton and
// InjectionShootButton bound to GrabItem, ThrowPickAble and InjectionThrow; Dest and Dest1
// (empty objects below the player's camera: where a stolen item flies, where a throwable is held);
// InjectionGun and EnemyInjection (inactive at load); MuzzleFlash with a ParticleSystem;
// BrokenObject (inactive: the broken form of the level's first item). The level controller's
// current level setting lists the items; the shot casts from the main camera.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/sequences/sequence.h"

namespace tiptoe {

class PlayerManager : public Component {
 public:
  static constexpr const char* kTypeName = "PlayerManager";
  static void Describe(TypeBuilder<PlayerManager>& type);

  static constexpr float kStolenFlightSeconds = 1.9f;  // to Dest
  static constexpr float kStolenRemovalSeconds = 1.2f;  // real time after the press
  static constexpr float kPickUpSeconds = 0.6f;         // to Dest1
  static constexpr float kThrowDistance = 5.0f;         // straight ahead of the player
  static constexpr float kBreakSeconds = 1.0f;          // real time from the throw to the broken item
  static constexpr float kShotRange = 10.0f;

  int itemToSteal = 0;  // items still to steal; nothing reads it
  bool grabItem = false;  // an item is in reach
  Ref<GameObject> GrabObj;  // the item last found in reach (kept when it leaves reach)
  Ref<GameObject> GrabButton;
  Ref<GameObject> Dest;   // its transform: where a stolen item flies
  Ref<GameObject> Dest1;  // its transform: the hold point; the carried object is its first child
  Ref<GameObject> ThrowButton;
  Ref<GameObject> EnemyInjection;
  Ref<GameObject> InjectionShootButton;
  Ref<GameObject> InjectionGun;
  Ref<GameObject> MuzzleFlash;
  Ref<GameObject> BrokenObject;

  // The steal button. With no items in the level: nothing, not even a sound. With no item armed:
  // only the grab sound.
  void GrabItem();
  // The throw button. Without a carried object under Dest1: nothing.
  void ThrowPickAble();
  // The shoot button: a 10-unit ray from the main camera; an "Enemy" hit knocks out the enemy that
  // was hit (its EnemyScript, on it or a parent), which completes the level.
  void InjectionThrow();

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void PickUpThrowable(GameObject& item);
  void SendToDest(GameObject& item);
  // Removes the item captured at the press, whatever is in reach by then.
  Sequence Wait(Ref<GameObject> item);
  Sequence WaitGlas();
};

}  // namespace tiptoe
