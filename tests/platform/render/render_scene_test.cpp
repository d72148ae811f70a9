/*
 * Sets up a small world, steps it by one frame and checks what CaptureRenderScene reports: one
 * visible mesh with its colour and placement, a light, a camera and the skybox settings.
 */
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_scene.h"

namespace tiptoe {
namespace {

TEST(RenderScene, TheSnapshotHoldsWhatIsVisibleWithItsPlacement) {
  Engine engine;
  GameObject* table = GameObject::Create("Table");
  table->transform().SetPosition({1, 0, 2});
  table->transform().SetLocalScale({2, 1, 1});
  auto* top = table->AddComponent<MeshRenderer>();
  top->color = {0.5f, 0.3f, 0.1f, 1};
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<MeshRenderer>();
  // Two ways to be unseen are tried: an inactive object here and, next, a disabled renderer on an
  // active object.
  hidden->SetActive(false);
  GameObject::Create("Off")->AddComponent<MeshRenderer>()->SetEnabled(false);
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
  lamp->transform().SetPosition({0, 2.5f, 0});
  GameObject::Create("Eye")->AddComponent<Camera>();
  RenderSettings::skybox().SetFloat("_Rotation", 42);
  engine.Step(1.0 / 60);

  const RenderSnapshot s = CaptureRenderScene();
  ASSERT_EQ(s.meshes.size(), 1u);
  EXPECT_EQ(s.meshes[0].color, top->color);
  // The scale doubles the local point (0.5, 0, 0) to x = 1, then the position (1, 0, 2) moves it
  // to x = 2, z = 2.
  const glm::vec4 corner = s.meshes[0].world * glm::vec4(0.5f, 0, 0, 1);
  EXPECT_NEAR(corner.x, 2, 1e-5f);
  EXPECT_NEAR(corner.z, 2, 1e-5f);
  ASSERT_EQ(s.lights.size(), 1u);
  EXPECT_EQ(s.lights[0].position, Vector3(0, 2.5f, 0));
  ASSERT_TRUE(s.camera);
  EXPECT_FLOAT_EQ(s.environment.skybox.GetFloat("_Rotation"), 42);
}

}  // namespace
}  // namespace tiptoe
