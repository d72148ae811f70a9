#pragma once
// On every stealable item: tells whether the player stands in the item's own trigger volume.
// The player's PlayerManager arms the item only while GrabMe is true.
//
// The scene gives the item the tag "itemstoGrab", a trigger collider (its reach) and this
// component; a throwable item also has a first child tagged "Thorw", a BoxCollider and a Rigidbody.

#include "platform/objects/component.h"

namespace tiptoe {

class GrabThingsScript : public Component {
 public:
  static constexpr const char* kTypeName = "GrabThingsScript";
  static void Describe(TypeBuilder<GrabThingsScript>& type);

  bool GrabMe = false;  // true while the player is inside the item's trigger volume

  // The item has been stolen: it is disarmed for good, so neither its own volume nor the
  // player's can count it a second time (its flight may still overlap the player).
  void MarkStolen();
  bool stolen() const { return stolen_; }

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool check = false;  // makes GrabMe change once per entry and once per exit
  bool stolen_ = false;
};

}  // namespace tiptoe
