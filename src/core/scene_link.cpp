/*
 * Passes a scene change on to the manager in GameManager::Instance; when there is none, Open logs
 * the object's path and the wanted scene, then leaves the current scene running.
 */
#include "core/scene_link.h"

#include "core/game_manager.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

void SceneLink::Describe(TypeBuilder<SceneLink>& type) {
  type.Field("SceneName", &SceneLink::SceneName).Operation("Open", &SceneLink::Open);
}
TIPTOE_REGISTER_COMPONENT(SceneLink);

void SceneLink::Open() {
  if (!GameManager::Instance) {
    Debug::LogError("SceneLink on '" + gameObject()->Path() + "' found no game manager to load '" + SceneName + "'");
    return;
  }
  GameManager::Instance->ChangeScene(SceneName);
}

}  // namespace tiptoe
