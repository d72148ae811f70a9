/*
 * Checks which camera counts as main while cameras are switched on and off, and that a point ahead
 * of a turned camera lands inside the clip range. MakeCamera tags the object before adding the
 * component, so the tag is already there when the camera is created.
 */
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"

namespace tiptoe {
namespace {

Camera* MakeCamera(const char* name, bool tagged) {
  GameObject* o = GameObject::Create(name);
  if (tagged) o->SetTag("MainCamera");
  return o->AddComponent<Camera>();
}

TEST(Camera, MainIsTheEnabledTaggedCameraElseTheFirstEnabledOne) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* overview = MakeCamera("Overview", false);
  Camera* security = MakeCamera("Security", false);
  EXPECT_EQ(Camera::main(), overview);

  Camera* player = MakeCamera("PlayerCamera", true);
  EXPECT_EQ(Camera::main(), player);

  player->SetEnabled(false);
  EXPECT_EQ(Camera::main(), overview);
  player->SetEnabled(true);
  // The component is enabled again, so only its inactive object can rule this camera out.
  player->gameObject()->SetActive(false);
  overview->SetEnabled(false);
  EXPECT_EQ(Camera::main(), security);
}

TEST(Camera, ViewAndProjectionPutWhatIsAheadInFrontOfTheCamera) {
  Engine engine;
  Camera* camera = MakeCamera("Eye", true);
  camera->transform().SetPosition({0, 1.6f, 0});
  camera->transform().SetEulerAngles({0, 90, 0});  // facing +x
  const glm::vec4 ahead = camera->ViewMatrix() * glm::vec4(5, 1.6f, 0, 1);
  EXPECT_NEAR(ahead.x, 0, 1e-4f);
  // View space has +z ahead: the point is 5 along the facing direction, so z is 5 and not -5.
  EXPECT_NEAR(ahead.z, 5, 1e-4f);
  const glm::vec4 clip = camera->ProjectionMatrix(16.0f / 9.0f) * ahead;
  EXPECT_GT(clip.w, 0);
  const float depth = clip.z / clip.w;
  EXPECT_GT(depth, -1);
  EXPECT_LT(depth, 1);
}

}  // namespace
}  // namespace tiptoe
