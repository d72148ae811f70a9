#pragma once
// The game-wide state that outlives scenes: which level is being played, the shared progress
// record, and every plain scene change. The first game manager lives for the whole run; a scene
// that brings another one loses that copy at once.

#include <string>

#include "core/game_data.h"
#include "platform/objects/component.h"

namespace tiptoe {

class GameManager : public Component {
 public:
  static constexpr const char* kTypeName = "GameManager";
  static void Describe(TypeBuilder<GameManager>& type);

  static inline Ref<GameManager> Instance;

  GameData* GData = nullptr;  // the run's one progress record (a data asset)
  int SelectedLevel = 0;      // counted from 1; level n plays setting n − 1

  // Plain load: the switch happens at the end of this frame, so the caller's remaining steps still
  // run in the old scene.
  void ChangeScene(std::string SceneName);

  void Awake() override;
};

}  // namespace tiptoe
