#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/desktop_fixture.h"
#include "desktop/input/key_map.h"
#include "desktop/window/help_overlay.h"
#include "platform/input/input.h"
#include "testing/ui_test_driver.h"

namespace tiptoe::testing {
namespace {

void PushMotion(SDL_Window* window, Vector2 windowAt, Vector2 relative) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(window);
  e.motion.x = static_cast<Sint32>(windowAt.x);
  e.motion.y = static_cast<Sint32>(windowAt.y);
  e.motion.xrel = static_cast<Sint32>(relative.x);
  e.motion.yrel = static_cast<Sint32>(relative.y);
  SDL_PushEvent(&e);
}

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

TEST_F(DesktopTest, KeysHeldWhenTheWindowLosesFocusAreReleasedAndIgnoredUntilItReturns) {
  PushKey(SDL_SCANCODE_W, true);
  Frames(1);
  EXPECT_TRUE(Input::GetKey(Key::W));
  EXPECT_FLOAT_EQ(Input::moveAxis().y, 1);

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushKey(SDL_SCANCODE_D, true);  // typed into another window
  Frames(1);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetKey(Key::D));
  EXPECT_EQ(Input::moveAxis(), Vector2(0, 0));

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushKey(SDL_SCANCODE_D, true);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::D));
}

// Stands for the player's controller: reads the look movement every frame.
class LookReader : public Component {
 public:
  static constexpr const char* kTypeName = "DesktopTestLookReader";
  static void Describe(TypeBuilder<LookReader>&) {}
  void Update() override { (void)Input::lookDelta(); }
};

TEST_F(DesktopTest, MouseMovementLooksOnlyInLookModeAndOtherwiseMovesThePointer) {
  const float sensitivity = 1;  // the fixture's default
  GameObject::Create("Player")->AddComponent<LookReader>();
  Frames(2);  // the virtual screen's own pointer events come first
  PushMotion(session->window(), {100, 200}, {12, 5});
  Frames(1);
  EXPECT_EQ(Input::lookDelta(), Vector2(0, 0));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 720 - 200));

  // Tab turns mouse look on: motion looks (y up) and the pointer rests at the centre. (Turning
  // relative mode on drops motion already queued, as SDL does, so motion comes a frame later.)
  PushKey(SDL_SCANCODE_TAB, true);
  PushKey(SDL_SCANCODE_TAB, false);
  Frames(1);
  EXPECT_TRUE(session->input().looking());
  // The player sees that clicks now look, and how to get the buttons back.
  EXPECT_THAT(session->overlayTexts(), ::testing::Contains(kLookModeText));
  PushMotion(session->window(), {100, 200}, {12, 5});
  PushMotion(session->window(), {100, 200}, {3, 0});
  Frames(1);
  EXPECT_EQ(Input::lookDelta(), Vector2(15, -5) * sensitivity);
  EXPECT_EQ(Input::mousePosition(), Vector2(640, 360));
  Frames(1);
  EXPECT_EQ(Input::lookDelta(), Vector2(0, 0)) << "a frame without motion does not look";

  // Escape ends it; holding the right button looks for as long as it is held.
  PushKey(SDL_SCANCODE_ESCAPE, true);
  Frames(1);
  EXPECT_FALSE(session->input().looking());
  EXPECT_THAT(session->overlayTexts(), ::testing::Not(::testing::Contains(kLookModeText)));
  PushMouseButton({640, 360}, true, SDL_BUTTON_RIGHT);
  Frames(1);
  PushMotion(session->window(), {0, 0}, {-4, 0});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::lookDelta(), Vector2(-4, 0));
  PushMouseButton({640, 360}, false, SDL_BUTTON_RIGHT);
  Frames(1);
  EXPECT_FALSE(session->input().looking());
}

TEST_F(DesktopTest, TheMouseIsCapturedForLookingOnlyWhileSomethingInTheGameLooks) {
  Frames(3);  // the room alone, as a menu: nothing reads the look movement
  PushKey(SDL_SCANCODE_TAB, true);
  PushKey(SDL_SCANCODE_TAB, false);
  PushMouseButton({640, 360}, true, SDL_BUTTON_RIGHT);
  Frames(1);
  EXPECT_FALSE(session->input().looking());
  EXPECT_FALSE(SDL_GetRelativeMouseMode()) << "the menu keeps its cursor";
  EXPECT_THAT(session->overlayTexts(), ::testing::Not(::testing::Contains(kLookModeText)));
  PushMouseButton({640, 360}, false, SDL_BUTTON_RIGHT);

  GameObject* player = GameObject::Create("Player");
  player->AddComponent<LookReader>();
  Frames(2);
  PushKey(SDL_SCANCODE_TAB, true);
  PushKey(SDL_SCANCODE_TAB, false);
  Frames(1);
  EXPECT_TRUE(session->input().looking());
  EXPECT_TRUE(SDL_GetRelativeMouseMode());

  // A panel or cut-scene stops the looking: the cursor comes back, and the look mode with the game.
  player->SetActive(false);
  Frames(3);
  EXPECT_FALSE(session->input().looking());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  EXPECT_THAT(session->overlayTexts(), ::testing::Not(::testing::Contains(kLookModeText)));
  player->SetActive(true);
  Frames(2);
  EXPECT_TRUE(session->input().looking());
  EXPECT_THAT(session->overlayTexts(), ::testing::Contains(kLookModeText));
}

TEST_F(DesktopTest, FingersBecomeTouchesInScreenPixelsFromTheBottomLeft) {
  PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 78, 0.75f, 0.5f);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 540));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a finger is the primary pointer";

  PushFinger(SDL_FINGERMOTION, 77, 0.3f, 0.25f);
  PushFinger(SDL_FINGERUP, 78, 0.75f, 0.5f);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(64, 0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(DesktopTest, TypedTextReachesTheGame) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(session->window());
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "héllo");
  SDL_PushEvent(&e);
  Frames(1);
  EXPECT_EQ(Input::inputString(), "héllo");
}

// A virtual pad, as SDL offers for tests: it is seen as a game controller with the standard
// layout, and its axes and buttons arrive as controller events.
class GamepadTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no gamepad support here";
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_TRUE(joystick) << SDL_GetError();
    Frames(1);  // the device arrives
  }
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
  void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0); }

  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, TheLeftStickWalksPastItsDeadZoneAndTheRightStickLooks) {
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767 / 10);  // inside the dead zone
  Frames(1);
  EXPECT_EQ(Input::moveAxis(), Vector2(0, 0));
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  Frames(2);
  EXPECT_NEAR(Input::moveAxis().y, 1, 1e-3f);
  EXPECT_NEAR(Input::lookDelta().x, InputRouter::kStickLookPixelsPerSecond / 60, 0.5f);
}

TEST_F(GamepadTest, AClicksTheButtonTheMouseHoversOrElseTheScreenCentre) {
  auto* toggle = GameObject::Find("Toggler")->GetComponent<PanelToggle>();
  PushMotion(session->window(), WindowPoint(*UiScreenCentre("Canvas/Button")), {0, 0});
  Frames(1);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Frames(1);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Frames(1);
  EXPECT_EQ(toggle->toggles, 1);

  // Away from any button, A presses the centre of the screen, where the crosshair is.
  PushMotion(session->window(), {1200, 50}, {0, 0});
  Frames(1);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(640, 360));
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Frames(1);
  EXPECT_EQ(toggle->toggles, 1);
}

TEST(InputRouting, HighDpiWindowsReportPointerPositionsInDrawablePixels) {
  Engine engine;
  InputRouter router(2);
  router.SetScreen(640, 360, 1280, 720);  // two pixels a point
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 60;
  router.Handle(e);
  router.FinishFrame(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(Input::mousePosition(), Vector2(200, 720 - 120));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // Look movement: points times the pixel ratio times the sensitivity.
  router.SetLookToggled(true);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.xrel = 3;
  motion.motion.yrel = 1;
  router.Handle(motion);
  router.FinishFrame(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(Input::lookDelta(), Vector2(12, -4));
  router.SetLookToggled(false);
}

TEST(DesktopKeys, PhysicalKeysMapOntoTheGamesKeys) {
  struct Case {
    SDL_Scancode scancode;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, Key::A},          {SDL_SCANCODE_Z, Key::Z},       {SDL_SCANCODE_0, Key::Alpha0},
      {SDL_SCANCODE_1, Key::Alpha1},     {SDL_SCANCODE_9, Key::Alpha9},  {SDL_SCANCODE_F1, Key::F1},
      {SDL_SCANCODE_F12, Key::F12},      {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_LEFT, Key::LeftArrow},
      {SDL_SCANCODE_RCTRL, Key::RightControl}, {SDL_SCANCODE_CAPSLOCK, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyForScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

}  // namespace
}  // namespace tiptoe::testing
