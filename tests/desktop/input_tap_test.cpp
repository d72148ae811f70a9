// The window's tap hears everything the window feeds the game, so a recording made from it holds
// the whole run: what the tap was told is what the game reads.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "desktop/desktop_fixture.h"
#include "desktop/input/input_tap.h"
#include "platform/input/input.h"

namespace tiptoe::testing {
namespace {

// Keeps the input state as the tap tells it.
class StateTap : public InputTap {
 public:
  void Pointer(Vector2 position, bool held) override {
    pointer = position;
    left = held;
  }
  void MouseButton(int button, bool held) override { buttons.at(static_cast<std::size_t>(button)) = held; }
  void KeyState(Key key, bool held) override { keys.at(static_cast<std::size_t>(key)) = held; }
  void Text(std::string_view utf8) override { text += utf8; }
  void Touches(std::span<const TouchPoint> touches) override { fingers = static_cast<int>(touches.size()); }
  void Move(Vector2 axis) override { move = axis; }
  void Look(Vector2 delta) override { look = delta; }
  void Screen(int width, int height) override { screen = {width, height}; }

  Vector2 pointer{-1, -1};
  bool left = false;
  std::array<bool, 3> buttons{};
  std::array<bool, kKeyCount> keys{};
  std::string text;
  int fingers = 0;
  Vector2 move{0, 0}, look{0, 0};
  std::array<int, 2> screen{0, 0};
};

class InputTapTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    session->input().SetTap(&tap);
  }
  void TearDown() override {
    if (session) session->input().SetTap(nullptr);
  }
  // The tap agrees with what the game reads this frame.
  void ExpectSameAsTheGame(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(tap.pointer, Input::mousePosition());
    EXPECT_EQ(tap.left, Input::GetMouseButton(0));
    EXPECT_EQ(tap.buttons[1], Input::GetMouseButton(1));
    for (Key k : {Key::W, Key::E, Key::Space, Key::Escape}) EXPECT_EQ(tap.keys.at(static_cast<std::size_t>(k)), Input::GetKey(k));
  }
  StateTap tap;
};

TEST_F(InputTapTest, KeysButtonsTextAndTheScreenReachTheTapAsTheyReachTheGame) {
  Frames(1);
  EXPECT_EQ(tap.screen[0], session->drawableWidth());
  EXPECT_EQ(tap.screen[1], session->drawableHeight());

  PushKey(SDL_SCANCODE_W, true);
  PushKey(SDL_SCANCODE_E, true);
  PushMouseButton({300, 180}, true);
  Frames(1);
  EXPECT_TRUE(Input::GetKey(Key::W)) << "the game got the key";
  ExpectSameAsTheGame("keys and the left button down");

  PushKey(SDL_SCANCODE_E, false);
  PushMouseButton({300, 180}, false);
  PushMouseButton({500, 400}, true, SDL_BUTTON_RIGHT);
  Frames(1);
  ExpectSameAsTheGame("one key up, right button held");

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  typed.text.windowID = SDL_GetWindowID(session->window());
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Sam");
  ASSERT_EQ(SDL_PushEvent(&typed), 1);
  Frames(1);
  EXPECT_EQ(tap.text, "Sam");
  EXPECT_EQ(Input::inputString(), "Sam");

  // Losing focus lets go of everything, and the tap hears that too.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frames(1);
  EXPECT_FALSE(Input::GetKey(Key::W));
  ExpectSameAsTheGame("after the focus went");
}

}  // namespace
}  // namespace tiptoe::testing
