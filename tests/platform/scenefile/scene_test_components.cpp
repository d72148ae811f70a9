/*
 * Registers the three test components together for scene loading.
 */
#include "platform/scenefile/scene_test_components.h"

namespace tiptoe::scenetest {

void RegisterSceneTestTypes() { RegisterTypes<SceneHinge, SceneLock, SceneProbe>(); }

}  // namespace tiptoe::scenetest
