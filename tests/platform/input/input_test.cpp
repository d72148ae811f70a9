/*
 * Feeds raw keys, pointer, touches and text through InputFeed, steps the engine, and reads the
 * result back through Input. What is fed between two steps is gathered and becomes visible with
 * the next Step, so a check before that step would still see the old frame. The parameterized
 * tests hold every kind of button to the same rules for held and edge states, and the others cover
 * touches, axes and the on-screen controls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/frame/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/input/input_system.h"
#include "platform/input/touch_controls.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"

namespace tiptoe {
namespace {

// Pairs a way to press something with the way to read it, so that one test body serves keys, mouse
// and touch.
struct HeldSource {
  const char* what;
  std::function<void(bool)> set;
  std::function<ButtonState()> read;
};
// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const HeldSource& s, std::ostream* out) { *out << s.what; }

// Serves the touch case too, since a finger on the screen also acts as mouse button 0.
ButtonState Pointer() { return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)}; }

class HeldVersusPressed : public ::testing::TestWithParam<HeldSource> {
 protected:
  Engine engine;
  void Frame() { engine.Step(1.0 / 60); }
  void Expect(bool held, bool pressed, bool released) {
    const ButtonState s = GetParam().read();
    EXPECT_EQ(s.held, held);
    EXPECT_EQ(s.pressed, pressed);
    EXPECT_EQ(s.released, released);
  }
};

TEST_P(HeldVersusPressed, HeldLastsWhileDownAndEdgesLastOneFrame) {
  const HeldSource& source = GetParam();
  source.set(true);
  Frame();
  Expect(true, true, false);
  Frame();
  Expect(true, false, false);
  source.set(false);
  Frame();
  Expect(false, false, true);
  Frame();
  Expect(false, false, false);
}

// Both changes arrive before the step, so comparing only the state at frame ends would miss the
// tap. The edges are remembered instead: one frame reports pressed and released together while
// held is already false.
TEST_P(HeldVersusPressed, ATapBetweenTwoFramesStillPressesAndReleases) {
  const HeldSource& source = GetParam();
  source.set(true);
  source.set(false);
  Frame();
  Expect(false, true, true);
  Frame();
  Expect(false, false, false);
}

// The last argument turns each name into part of the test's name, so the names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Input, HeldVersusPressed,
    ::testing::Values(
        HeldSource{"Key", [](bool h) { InputFeed::SetKey(Key::Space, h); },
                   [] { return ButtonState{Input::GetKey(Key::Space), Input::GetKeyDown(Key::Space), Input::GetKeyUp(Key::Space)}; }},
        HeldSource{"MouseButton", [](bool h) { InputFeed::SetPointer({5, 5}, h); }, Pointer},
        HeldSource{"Touch",
                   [](bool h) {
                     // SetTouches takes the complete list of fingers that are down, so leaving one
                     // out, or passing an empty list, lifts it.
                     if (h) InputFeed::SetTouches({{3, {5, 5}}});
                     else InputFeed::SetTouches({});
                   },
                   Pointer}),
    [](const auto& instance) { return std::string(instance.param.what); });

TEST(Input, TouchesCarryPhasesAndDeltasUntilTheyEnd) {
  Engine engine;
  InputFeed::SetTouches({{7, {100, 100}}});
  engine.Step(1.0 / 60);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  InputFeed::SetTouches({{7, {130, 90}}, {8, {500, 500}}});
  engine.Step(1.0 / 60);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the new place minus the last one: 130 - 100 = 30 and 90 - 100 = -10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  InputFeed::SetTouches({{8, {500, 500}}});
  engine.Step(1.0 / 60);
  // Finger 7 is gone from the list but is reported for one more frame as Ended, at its last place
  // and after the live finger. Finger 8 therefore moves to index 0: a finger is followed by its
  // fingerId, not by its index.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(130, 90));
  EXPECT_TRUE(Input::GetMouseButton(0));  // a finger is still down

  InputFeed::SetTouches({});
  // The first frame reports finger 8 as Ended and the second drops it.
  engine.RunFrames(2);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector2(500, 500));  // where the last finger lifted
}

// Text and look movement are amounts that are used up by one frame, and text from several calls is
// joined. The move axis is a position and holds until it is set again.
TEST(Input, TypedTextAndLookMovementLastOneFrameWhileTheStickStays) {
  Engine engine;
  InputFeed::AddText("ab");
  InputFeed::AddText("c");
  InputFeed::SetLookDelta({4, -2});
  InputFeed::SetMoveAxis({0.5f, 0});
  engine.Step(1.0 / 60);
  EXPECT_EQ(Input::inputString(), "abc");
  EXPECT_EQ(Input::lookDelta(), Vector2(4, -2));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  engine.Step(1.0 / 60);
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::lookDelta(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
}

TEST(Input, KeysAndStickShareTheMoveAxisWithinUnitLength) {
  Engine engine;
  InputFeed::SetKey(Key::W, true);
  InputFeed::SetKey(Key::RightArrow, true);
  engine.Step(1.0 / 60);
  // Up and right together give (1, 1), which is scaled to length 1: 1 / sqrt(2) = 0.7071 on each
  // axis.
  EXPECT_NEAR(Input::moveAxis().x, 0.7071f, 1e-3f);
  EXPECT_NEAR(Input::moveAxis().y, 0.7071f, 1e-3f);
  InputFeed::SetKey(Key::W, false);
  InputFeed::SetKey(Key::RightArrow, false);
  InputFeed::SetKey(Key::S, true);
  InputFeed::SetMoveAxis({0, 0.25f});
  engine.Step(1.0 / 60);
  // Keys and stick are added: -1 from the key and 0.25 from the stick.
  EXPECT_NEAR(Input::moveAxis().y, -0.75f, 1e-5f);
}

TEST(TouchControls, AJoystickFingerWalksAndALookFingerTurns) {
  Engine engine;
  Screen::SetResolution(1280, 720);  // a canvas unit is 2/3 of a pixel
  GameObject* canvas = GameObject::Create("Controls");
  canvas->AddComponent<Canvas>();
  auto* controls = canvas->AddComponent<TouchControls>();
  controls->joystickArea = {0, 0, 600, 600};
  controls->lookArea = {960, 0, 960, 1080};
  controls->joystickRadius = 150;  // 100 pixels here

  // In canvas units the fingers land at (300, 300) and (1500, 450), one inside each area. The
  // place where the first one lands becomes the joystick's centre.
  InputFeed::SetTouches({{1, {200, 200}}, {2, {1000, 300}}});
  engine.Step(1.0 / 60);
  InputFeed::SetTouches({{1, {250, 200}}, {2, {1010, 305}}});
  engine.Step(1.0 / 60);
  // The finger moved 50 of the radius's 100 pixels, giving 0.5. The look delta stays in pixels and
  // isn't scaled by the canvas.
  EXPECT_NEAR(Input::moveAxis().x, 0.5f, 1e-4f);
  EXPECT_EQ(Input::lookDelta(), Vector2(10, 5));

  InputFeed::SetTouches({{1, {200, 600}}, {2, {1010, 305}}});  // far past the rim, look finger resting
  engine.Step(1.0 / 60);
  // The finger is 400 pixels from its start, four radii, and the axis is capped at 1. It has also
  // left the joystick area but keeps steering, since the area only matters where a finger lands.
  EXPECT_NEAR(Input::moveAxis().y, 1.0f, 1e-4f);
  EXPECT_EQ(Input::lookDelta(), Vector2(0, 0));

  // Both fingers are still down, so the axis must be reset by the disabling itself.
  controls->SetEnabled(false);
  engine.Step(1.0 / 60);
  EXPECT_EQ(Input::moveAxis(), Vector2(0, 0));
}

}  // namespace
}  // namespace tiptoe
