#include <gtest/gtest.h>

#include <set>

#include "desktop/desktop_fixture.h"
#include "platform/ui/screen.h"
#include "testing/ui_test_driver.h"

namespace tiptoe::testing {

namespace {

void ExpectColour(const Screenshot& shot, Vector2 at, Color expected, float tolerance, const char* what) {
  const Color got = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_NEAR(got.r, expected.r, tolerance) << what << " at " << at.x << "," << at.y;
  EXPECT_NEAR(got.g, expected.g, tolerance) << what << " at " << at.x << "," << at.y;
  EXPECT_NEAR(got.b, expected.b, tolerance) << what << " at " << at.x << "," << at.y;
}

Color Scaled(Color c, float light) { return {c.r * light, c.g * light, c.b * light, 1}; }

TEST_F(DesktopTest, DrawsTheLitRoomTheSkyAndTheButtonWhereTheyAre) {
  Frames(59);
  const Screenshot shot = Capture();
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  Status saved = WritePng(shot, std::filesystem::path(::testing::TempDir()) / "desktop_room.png");
  ASSERT_TRUE(saved) << saved.error();

  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4 * 97)
    colours.insert(static_cast<std::uint32_t>(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]));
  EXPECT_GT(colours.size(), 20u) << "the picture is nearly blank";

  const RenderSnapshot scene = CaptureRenderScene();
  // The wall faces the camera, the moon shines 30° down onto it: cos 30° of its light plus the
  // ambient on a vertical face (three quarters of it). The floor takes sin 30° and all the ambient.
  ExpectColour(shot, ProjectToScreen(scene, {1.5f, 2, 2.85f}), Scaled(kWallColour, 0.866f + 0.75f * kAmbient), 0.04f, "wall");
  ExpectColour(shot, ProjectToScreen(scene, {1, 0, -1}), Scaled(kFloorColour, 0.5f + kAmbient), 0.04f, "floor");
  const Vector2 button = *UiScreenCentre("Canvas/Button");
  ExpectColour(shot, button + Vector2{0, 40}, kButtonColour, 0.02f, "button");
  // Its label: white glyphs across the middle of the button.
  int white = 0;
  for (int x = static_cast<int>(button.x) - 80; x < static_cast<int>(button.x) + 80; ++x)
    for (int y = static_cast<int>(button.y) - 12; y < static_cast<int>(button.y) + 12; ++y)
      if (const Color c = shot.At(x, y); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
  EXPECT_GT(white, 150);
  EXPECT_LT(white, 160 * 24 / 2);
  // Above the wall: the night sky, dark and blue.
  const Color sky = shot.At(640, 710);
  EXPECT_LT(sky.r + sky.g + sky.b, 0.5f);
  EXPECT_GT(sky.b, sky.r);
}

TEST_F(DesktopTest, AClickThroughTheEventQueueTogglesThePanel) {
  Frames(2);
  const Vector2 button = *UiScreenCentre("Canvas/Button");
  auto* toggle = GameObject::Find("Toggler")->GetComponent<PanelToggle>();
  GameObject* panel = toggle->panel.Get();
  ASSERT_FALSE(panel->activeSelf());

  PushMouseButton(button, true);
  Frames(1);
  PushMouseButton(button, false);
  Frames(1);
  EXPECT_EQ(toggle->toggles, 1);
  EXPECT_TRUE(panel->activeSelf());
  const Screenshot shot = Capture();
  ExpectColour(shot, *UiScreenCentre("Canvas/Panel"), kPanelColour, 0.02f, "panel");

  // A press that starts elsewhere and is released on the button is no click.
  PushMouseButton({button.x + 400, button.y}, true);
  Frames(1);
  PushMouseButton(button, false);
  Frames(1);
  EXPECT_EQ(toggle->toggles, 1);
}

TEST_F(DesktopTest, AHouseOfBoxesCostsOneDrawCallPerPrimitiveKind) {
  for (int i = 0; i < 300; ++i) {
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({static_cast<float>(i % 20) - 10, 0.5f, static_cast<float>(i / 20)});
    box->AddComponent<MeshRenderer>();
  }
  auto* ball = GameObject::Create("Ball")->AddComponent<MeshRenderer>();
  ball->mesh = PrimitiveMesh::Sphere;
  auto* glass = GameObject::Create("Glass")->AddComponent<MeshRenderer>();
  glass->color = {0.6f, 0.8f, 1, 0.4f};
  Frames(1);
  const FrameStats& frame = session->lastFrame();
  // Every mesh is drawn or, when wholly out of view (the first rows sit beside and behind the
  // camera), left out.
  EXPECT_EQ(frame.meshes + frame.culled, 304);
  EXPECT_GT(frame.culled, 0);
  EXPECT_GT(frame.meshes, 250);
  // Sky, opaque boxes (wall included), the plane, the sphere, see-through boxes; then the UI.
  EXPECT_EQ(frame.drawCalls - frame.uiDrawCalls, 5);
  EXPECT_GE(frame.uiDrawCalls, 1);
}

TEST_F(DesktopTest, F1ShowsTheHelpOverTheGameAndHidesItAgain) {
  Frames(1);
  const int gameQuads = session->lastFrame().uiQuads;
  PushKey(SDL_SCANCODE_F1, true);
  PushKey(SDL_SCANCODE_F1, false);
  Frames(1);
  EXPECT_TRUE(session->helpShown());
  EXPECT_GT(session->lastFrame().uiQuads, gameQuads + 100) << "the help's panel and lines of text";
  PushKey(SDL_SCANCODE_F1, true);
  Frames(1);
  EXPECT_FALSE(session->helpShown());
  EXPECT_EQ(session->lastFrame().uiQuads, gameQuads);
}

TEST_F(DesktopTest, F12SavesNumberedScreenshotsInTheDataDirectory) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "screenshots";
  std::filesystem::remove_all(folder);
  for (int i = 0; i < 2; ++i) {
    PushKey(SDL_SCANCODE_F12, true);
    PushKey(SDL_SCANCODE_F12, false);
    Frames(1);
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "tiptoe-1.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "tiptoe-2.png"));
  EXPECT_GT(std::filesystem::file_size(folder / "tiptoe-1.png"), 1000u);
}

TEST_F(DesktopTest, TheSkyTurnsWithItsRotation) {
  // Only the sky above the wall: the stars move, the gradient stays.
  auto skyPixels = [&](float degrees) {
    RenderSettings::skybox().SetFloat("_Rotation", degrees);
    const Screenshot shot = Capture();
    std::vector<std::uint8_t> band(shot.rgba.begin(), shot.rgba.begin() + 1280 * 4 * 80);
    return band;
  };
  const auto still = skyPixels(0);
  EXPECT_EQ(skyPixels(0), still);
  const auto turned = skyPixels(90);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < still.size(); ++i) differing += still[i] != turned[i];
  EXPECT_GT(differing, 20u);
  EXPECT_LT(differing, still.size() / 10) << "the gradient does not turn";
}

TEST_F(DesktopTest, AResizedWindowResizesTheScreenTheGameSees) {
  SDL_SetWindowSize(session->window(), 800, 600);
  for (int i = 0; i < 30 && Screen::width() != 800; ++i) Frames(1);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  const Screenshot shot = Capture();
  EXPECT_EQ(shot.width, 800);
  // The canvas scales to the new size: the button is still under its own centre.
  ExpectColour(shot, *UiScreenCentre("Canvas/Button") + Vector2{0, 30}, kButtonColour, 0.02f, "button");
}

TEST_F(DesktopTest, ClosingTheWindowEndsTheRun) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(session->Frame(1.0 / 60));
}

}  // namespace
}  // namespace tiptoe::testing
