#pragma once
// What one level of the gameplay scene is made of. The gameplay scene holds every level at once;
// the level controller keeps one record per level (level n at index n − 1) and switches on the
// objects of the selected one.
//
// In a scene file a record is an object of these fields; references are object paths or null,
// arrays may be empty but every other field may be left out ("when set" fields are skipped):
//
//   {"LevelTime": 90, "PlayerPos": "Levels/L1/PlayerStart",
//    "itemsToGet": ["Levels/L1/Diary"], "Interactables": ["House/Keypad"],
//    "ThrownObjects": null, "SiblingPosition": "Levels/L1/SisterSpot", "DoctorMovements": null,
//    "Doctor": "Levels/L1/DoctorIntro", "SiblingAnimation": null, "MotherAnimation": null,
//    "AnimalObject": null}

#include <vector>

#include "platform/objects/field_type.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

struct LevelSetting {
  static constexpr const char* kRecordName = "LevelSetting";
  static void DescribeRecord(RecordBuilder<LevelSetting>& record);

  float LevelTime = 0;                        // seconds; the timer counts down from it
  Ref<GameObject> PlayerPos;                  // its transform: where and how the player starts
  std::vector<Ref<GameObject>> itemsToGet;    // activated at level start, in index order
  std::vector<Ref<GameObject>> Interactables; // moved onto layer 11 ("Interactable") at level start
  Ref<GameObject> ThrownObjects;              // shown by the aim dot after a throw in one level
  Ref<GameObject> SiblingPosition;            // when set, the doctor starts at its pose
  Ref<GameObject> DoctorMovements;            // when set, on at start; decides the doctor's return
  Ref<GameObject> Doctor;                     // the level's opening animation; off when the cut-scene ends
  Ref<GameObject> SiblingAnimation;           // when set, on with the end cameras
  Ref<GameObject> MotherAnimation;            // when set, on with the end cameras
  Ref<GameObject> AnimalObject;               // when set, off when the end cameras start
};

}  // namespace tiptoe
