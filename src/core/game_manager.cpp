#include "core/game_manager.h"

#include "platform/frame/scene_manager.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

void GameManager::Describe(TypeBuilder<GameManager>& type) {
  type.Field("GData", &GameManager::GData);
  type.Field("SelectedLevel", &GameManager::SelectedLevel);
  type.Operation("ChangeScene", &GameManager::ChangeScene);
}

void GameManager::Awake() {
  if (!Instance) Instance = this;
  else Destroy(gameObject());
  // On a duplicate this has no lasting effect: the object is already on its way out.
  DontDestroyOnLoad(gameObject());
}

void GameManager::ChangeScene(std::string SceneName) { SceneManager::Get().LoadScene(SceneName); }

}  // namespace tiptoe
