/*
 * Swings a set of doors to their open rotations, started either by the open button through
 * opendoors or by an enemy through AIOPenDoor. Both loop over DoorCount and call Swing, so they
 * move the same doors; opendoors adds the sound, the disabling and the doctor. The trigger methods
 * only show or hide the button and pick out enemies.
 */
#include "player/open_respective_door.h"

#include <algorithm>
#include <string>

#include "audio/effect_clips.h"
#include "level/current_level.h"
#include "platform/log/debug_log.h"
#include "platform/physics/collider.h"
#include "platform/tween/tweens.h"
#include "player/interaction_tags.h"

namespace tiptoe {

void OpenRespectiveDoor::Describe(TypeBuilder<OpenRespectiveDoor>& type) {
  type.Field("Doors", &OpenRespectiveDoor::Doors)
      .Field("DoorOpenPositions", &OpenRespectiveDoor::DoorOpenPositions)
      .Field("DoorOpenButton", &OpenRespectiveDoor::DoorOpenButton)
      .Operation("opendoors", &OpenRespectiveDoor::opendoors);
}

void OpenRespectiveDoor::Awake() {
  // A mismatch is reported once here and then tolerated, because DoorCount limits the loops.
  if (Doors.size() == DoorOpenPositions.size()) return;
  std::string line = gameObject()->Path();
  line += ": OpenRespectiveDoor has " + std::to_string(Doors.size()) + " doors but " +
          std::to_string(DoorOpenPositions.size()) + " open rotations; doors without one stay shut";
  Debug::LogError(line);
}

void OpenRespectiveDoor::OnTriggerEnter(Collider& other) {
  GameObject& visitor = *other.gameObject();
  if (visitor.CompareTag(interaction::kPlayerTag)) {
    if (DoorOpenButton) DoorOpenButton->SetActive(true);
  } else if (visitor.CompareTag(interaction::kEnemyTag)) {
    AIOPenDoor();
  }
}

// The collider is ignored, so an enemy walking out hides the button too.
void OpenRespectiveDoor::OnTriggerExit(Collider&) {
  if (DoorOpenButton) DoorOpenButton->SetActive(false);
}

// The shorter list sets the limit, which keeps both of Swing's indexes in range: 3 doors with 2
// rotations swing doors 0 and 1.
std::size_t OpenRespectiveDoor::DoorCount() const { return std::min(Doors.size(), DoorOpenPositions.size()); }

void OpenRespectiveDoor::Swing(std::size_t door) {
  // An empty door entry is skipped without stopping the others.
  if (GameObject* object = Doors[door].Get()) Tweens::Rotate(*object, DoorOpenPositions[door], kSwingSeconds);
}

void OpenRespectiveDoor::AIOPenDoor() {
  for (std::size_t i = 0; i < DoorCount(); ++i) Swing(i);
}

void OpenRespectiveDoor::opendoors() {
  if (DoorOpenButton) DoorOpenButton->SetActive(false);
  // Both the level and this object's own name must match, so door55 in another level only opens
  // its doors.
  const bool sendsInDoctor =
      current_level::SelectedLevel() == interaction::kDoctorDoorLevel && gameObject()->name() == interaction::kDoor55Name;
  for (std::size_t i = 0; i < DoorCount(); ++i) {
    Swing(i);
    // This and the steps below run once per counted door; with no door and rotation pair, a press
    // only hides the button.
    SetEnabled(false);
    effect_clips::Play(&AudioClipsSource::doorOpen);
    if (sendsInDoctor) {
      if (GameObject* doctor = current_level::Doctor()) doctor->SetActive(true);
    }
  }
}

}  // namespace tiptoe
