/*
 * Registers the test components so that scene files can create them by name.
 */
#include "platform/scenefile/scene_test_components.h"

namespace tiptoe::scenetest {

TIPTOE_REGISTER_COMPONENT(SceneHinge);
TIPTOE_REGISTER_COMPONENT(SceneLock);
TIPTOE_REGISTER_COMPONENT(SceneProbe);

}  // namespace tiptoe::scenetest
