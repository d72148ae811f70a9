/*
 * Maps the scene-file keys of a level record onto the members of LevelSetting, so that the record
 * builder can fill a record from scene data.
 */
#include "level/level_setting.h"

namespace tiptoe {

void LevelSetting::DescribeRecord(RecordBuilder<LevelSetting>& record) {
  // Each string is the key scene files use, so renaming one breaks records already written.
  record.Field("LevelTime", &LevelSetting::LevelTime)
      .Field("PlayerPos", &LevelSetting::PlayerPos)
      .Field("itemsToGet", &LevelSetting::itemsToGet)
      .Field("Interactables", &LevelSetting::Interactables)
      .Field("ThrownObjects", &LevelSetting::ThrownObjects)
      .Field("SiblingPosition", &LevelSetting::SiblingPosition)
      .Field("DoctorMovements", &LevelSetting::DoctorMovements)
      .Field("Doctor", &LevelSetting::Doctor)
      .Field("SiblingAnimation", &LevelSetting::SiblingAnimation)
      .Field("MotherAnimation", &LevelSetting::MotherAnimation)
      .Field("AnimalObject", &LevelSetting::AnimalObject);
}

}  // namespace tiptoe
