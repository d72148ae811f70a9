#pragma once
// The level-selection screen: one button per level, opened by the progress record (with n levels
// completed, levels 1 to n + 1; all ten from nine on), and the way into a level through the
// loading screen. Buttons are only ever enabled here; level 1's is enabled in the scene.

#include <vector>

#include "core/game_data.h"
#include "platform/objects/component.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class GameObject;

class LevelSelectionHandler : public Component {
 public:
  static constexpr const char* kTypeName = "LevelSelectionHandler";
  static void Describe(TypeBuilder<LevelSelectionHandler>& type);

  static constexpr int kLevelCount = 10;

  std::vector<Ref<GameObject>> LevelObjs;  // entry 0 is level 1's button
  int LvlUnlocked = 1;
  GameData* Gdata = nullptr;

  // `val` is the level number, from 1.
  void LevelButtonPressed(int val);
  void NextButtonClick();
  void BackButtonClick();
  // Enables entries 1 to LvlUnlocked − 1.
  void UnlockLevels();
  void unlockLeeeeevels() {}

  void Start() override;

 private:
  void EnableEntry(int index);
};

}  // namespace tiptoe
