#pragma once
// A trigger volume in front of one or more doors. The player walking in is offered the open
// button (opendoors); an enemy walking in opens the doors by itself, silently (AIOPenDoor).
// Anything leaving hides the button, even while the player is still inside. The volume keeps
// offering its button after the doors are open.
//
// What the scene must give it: a trigger collider on the same object; Doors and, entry for entry,
// DoorOpenPositions (each door's open rotation, Euler degrees); DoorOpenButton, inactive at load,
// bound to this component's opendoors. In level 2 the volume named "door55" sends in the doctor.

#include <vector>

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

class OpenRespectiveDoor : public Component {
 public:
  static constexpr const char* kTypeName = "OpenRespectiveDoor";
  static void Describe(TypeBuilder<OpenRespectiveDoor>& type);

  static constexpr float kSwingSeconds = 1.5f;

  std::vector<Ref<GameObject>> Doors;
  std::vector<Vector3> DoorOpenPositions;  // entry i: the open rotation of door i
  Ref<GameObject> DoorOpenButton;

  // The open button: every door swings open with its own door sound, and this component is
  // disabled (its volume keeps working).
  void opendoors();
  // An enemy came in: the doors swing open, no sound, no button.
  void AIOPenDoor();

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  // Doors that have an open rotation (a shorter list leaves the rest shut).
  std::size_t DoorCount() const;
  void Swing(std::size_t door);
};

}  // namespace tiptoe
