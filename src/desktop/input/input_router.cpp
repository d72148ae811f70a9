/*
 * Translates SDL events into InputFeed calls and repeats each one to the tap. Handle feeds keys,
 * buttons, text, touches and pointer moves as they arrive, while stick tilt and look movement wait
 * for FinishFrame, which has to run once per frame after that frame's events. Held state is kept
 * per source, so releases can be merged and ReleaseAll knows what to lift. looking() decides
 * whether mouse motion turns the view or moves the pointer, so code that changes one of its flags
 * calls UpdateRelativeMode afterwards.
 */
#include "desktop/input/input_router.h"

#include <algorithm>

#include "desktop/input/key_map.h"
#include "platform/input/input_feed.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {
namespace {

// Works on the stick's length rather than on each axis, so the direction is kept. The rest of the
// travel is stretched to start at zero: a length of 0.2 gives 0, 0.6 gives (0.6 - 0.2) / 0.8 =
// 0.5, and a corner tilt longer than 1 is capped at 1.
Vector2 DeadZone(Vector2 stick) {
  const float length = glm::length(stick);
  // This also catches a stick at rest, whose zero length would otherwise be a divisor below.
  if (length < InputRouter::kStickDeadZone) return {0, 0};
  const float scaled = std::min(1.0f, (length - InputRouter::kStickDeadZone) / (1 - InputRouter::kStickDeadZone));
  return stick / length * scaled;
}

// The raw range is -32768 to 32767, so the lowest value divides to just under -1 and needs the
// clamp.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

InputRouter::InputRouter(float mouseSensitivity) : sensitivity_(mouseSensitivity) {}

InputRouter::~InputRouter() {
  // The mouse capture is SDL's global state and would outlast the router, leaving the cursor
  // hidden.
  if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void InputRouter::SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // Sizes are kept at 1 or more because ToPixels and OnMouseMotion divide by the window size.
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  if (tap_) tap_->Screen(drawableWidth_, drawableHeight_);
}

void InputRouter::SetTap(InputTap* tap) { tap_ = tap; }

void InputRouter::FeedPointer(Vector2 position, bool held) {
  InputFeed::SetPointer(position, held);
  if (tap_) tap_->Pointer(position, held);
}

void InputRouter::FeedMouseButton(int button, bool held) {
  InputFeed::SetMouseButton(button, held);
  if (tap_) tap_->MouseButton(button, held);
}

void InputRouter::FeedKeyState(Key key, bool held) {
  InputFeed::SetKey(key, held);
  if (tap_) tap_->KeyState(key, held);
}

void InputRouter::FeedTouches(std::span<const TouchPoint> touches) {
  InputFeed::SetTouches(touches);
  if (tap_) tap_->Touches(touches);
}

// Scales points to pixels and flips y. With an 800x600 window on a 1600x1200 drawable, (100, 50)
// becomes (200, 1200 - 100) = (200, 1100).
Vector2 InputRouter::ToPixels(float windowX, float windowY) const {
  const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
  return {windowX * sx, static_cast<float>(drawableHeight_) - windowY * sy};
}

Vector2 InputRouter::Centre() const {
  return {static_cast<float>(drawableWidth_) * 0.5f, static_cast<float>(drawableHeight_) * 0.5f};
}

void InputRouter::Handle(const SDL_Event& event) {
  switch (event.type) {
    // Plugging and unplugging is handled ahead of the focus check, so a pad connected while the
    // player is in another window is still opened, and a removed one is still closed.
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: OnController(event); return;
    default: break;
  }
  if (!focused_) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(event.key, event.type == SDL_KEYDOWN); break;
    case SDL_TEXTINPUT:
      InputFeed::AddText(event.text.text);
      if (tap_) tap_->Text(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) OnMouseMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) OnMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // The reverse of the mouse checks above: touches SDL makes up from the mouse are dropped, or
      // one click would count as a finger too.
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
        OnFinger(event.tfinger, event.type == SDL_FINGERDOWN, event.type == SDL_FINGERUP);
      break;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: OnController(event); break;
    default: break;
  }
}

// The game sees a key held while the keyboard or the gamepad holds it.
void InputRouter::FeedKey(Key key) {
  const auto k = static_cast<std::size_t>(key);
  FeedKeyState(key, keysHeld_[k] || padKeysHeld_[k]);
}

void InputRouter::OnKey(const SDL_KeyboardEvent& key, bool down) {
  // SDL repeats the key-down event while a key is held; without this check a held Tab would flip
  // look mode again and again.
  if (key.repeat) return;
  const auto mapped = KeyForScancode(key.keysym.scancode);
  if (!mapped) return;
  // Tab and Escape change the look mode and are still fed to the game as ordinary keys below.
  if (down && *mapped == Key::Tab && lookWanted_) SetLookToggled(!lookToggled_);
  if (down && *mapped == Key::Escape) SetLookToggled(false);
  // The array must be updated before FeedKey, which reads it to work out the merged state.
  keysHeld_[static_cast<std::size_t>(*mapped)] = down;
  FeedKey(*mapped);
}

void InputRouter::OnMouseMotion(const SDL_MouseMotionEvent& motion) {
  if (looking()) {
    const float scale = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    // SDL's yrel grows downwards, so it is negated to make up positive unless the player inverts
    // it.
    const float up = static_cast<float>(invertY_ ? motion.yrel : -motion.yrel);
    // Adds to the frame's total, since several motion events can arrive in one frame. At
    // sensitivity 1 on a drawable twice the window's width, an xrel of 10 adds 20.
    look_ += Vector2{static_cast<float>(motion.xrel), up} * (sensitivity_ * scale);
    pointer_ = Centre();
  } else {
    pointer_ = ToPixels(static_cast<float>(motion.x), static_cast<float>(motion.y));
  }
  // While the pad's A is held the fed pointer stays at padClickAt_; feeding the mouse here would
  // drag that press away or release it.
  if (!padClicking_) FeedPointer(pointer_, leftHeld_);
}

void InputRouter::OnMouseButton(const SDL_MouseButtonEvent& button, bool down) {
  pointer_ = looking() ? Centre() : ToPixels(static_cast<float>(button.x), static_cast<float>(button.y));
  switch (button.button) {
    case SDL_BUTTON_LEFT:
      leftHeld_ = down;
      FeedPointer(pointer_, down);
      break;
    case SDL_BUTTON_RIGHT:
      rightHeld_ = down;
      FeedMouseButton(1, down);
      // rightHeld_ is one of the inputs of looking(), so the capture is checked again after it
      // changes.
      UpdateRelativeMode();
      break;
    case SDL_BUTTON_MIDDLE: FeedMouseButton(2, down); break;
    default: break;
  }
}

void InputRouter::OnFinger(const SDL_TouchFingerEvent& finger, bool down, bool up) {
  // SDL gives finger positions as fractions from the top-left: (0.25, 0.25) on a 1600x1200
  // drawable becomes (400, 900).
  const Vector2 at{finger.x * static_cast<float>(drawableWidth_), (1 - finger.y) * static_cast<float>(drawableHeight_)};
  // Ids count up and are not reset, so a later finger gets a higher id than those already down.
  // Movement of a finger that is not in the map, such as one still down after ReleaseAll, is
  // ignored.
  if (down) fingers_[finger.fingerId] = {nextFinger_++, at};
  else if (up) fingers_.erase(finger.fingerId);
  else if (auto it = fingers_.find(finger.fingerId); it != fingers_.end()) it->second.position = at;
  std::vector<TouchPoint> touches;
  for (const auto& [id, point] : fingers_) touches.push_back(point);
  // The first finger down is the primary pointer.
  std::sort(touches.begin(), touches.end(), [](const TouchPoint& a, const TouchPoint& b) { return a.id < b.id; });
  FeedTouches(touches);
}

void InputRouter::OnController(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device "which" is a device index, but for a removed one it is an instance id,
      // so the map is keyed by the instance id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // A removed pad sends no more axis events, so its last tilt would otherwise keep the
        // player walking or turning.
        leftStick_ = rightStick_ = {0, 0};
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float value = AxisValue(event.caxis.value);
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: leftStick_.x = value; break;
        case SDL_CONTROLLER_AXIS_LEFTY: leftStick_.y = -value; break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_.x = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_.y = -value; break;
        default: break;
      }
      break;
    }
    default:
      // Handle passes on only axis and button events besides the device ones, so what is left here
      // is a button going down or up.
      OnControllerButton(static_cast<SDL_GameControllerButton>(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
  }
}

Vector2 InputRouter::PadClickPoint() const {
  // Hitting a graphic is not enough: one without an event handler, such as plain decoration, falls
  // back to the centre.
  if (const Graphic* hit = RaycastUi(pointer_); hit && EventSystem::HandlerFor(*hit)) return pointer_;
  return Centre();
}

void InputRouter::OnControllerButton(SDL_GameControllerButton button, bool down) {
  if (button == SDL_CONTROLLER_BUTTON_A) {
    // The point is chosen on the press and reused for the release, so both land on the same spot
    // even if the mouse moves in between.
    if (down) padClickAt_ = PadClickPoint();
    padClicking_ = down;
    FeedPointer(padClickAt_, down);
    return;
  }
  Key key;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: key = Key::Escape; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: key = Key::UpArrow; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = Key::DownArrow; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = Key::LeftArrow; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = Key::RightArrow; break;
    default: return;
  }
  padKeysHeld_[static_cast<std::size_t>(key)] = down;
  FeedKey(key);
}

void InputRouter::SetLookToggled(bool on) {
  lookToggled_ = on;
  UpdateRelativeMode();
}

void InputRouter::SetLookWanted(bool wanted) {
  lookWanted_ = wanted;
  UpdateRelativeMode();
}

// Acts only when the wanted mode differs from the current one, so callers may call it freely.
// Entering look mode feeds the centred pointer at once instead of waiting for the next motion
// event.
void InputRouter::UpdateRelativeMode() {
  const bool want = looking();
  if (want == relative_) return;
  relative_ = want;
  SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
  if (want) {
    pointer_ = Centre();
    FeedPointer(pointer_, leftHeld_);
  }
}

void InputRouter::SetLook(float sensitivity, bool invertY) {
  sensitivity_ = sensitivity;
  invertY_ = invertY;
}

void InputRouter::FinishFrame(double seconds) {
  if (!focused_) {
    look_ = {0, 0};
    return;
  }
  const Vector2 walk = DeadZone(leftStick_);
  InputFeed::SetMoveAxis(walk);
  Vector2 stick = DeadZone(rightStick_);
  // Only the stick is flipped here; the mouse's share of look_ was flipped in OnMouseMotion.
  if (invertY_) stick.y = -stick.y;
  // A stick is a rate, so it is multiplied by the frame time: full tilt at sensitivity 1 for 1/60
  // s adds 900 / 60 = 15 pixels.
  look_ += stick * (kStickLookPixelsPerSecond * static_cast<float>(seconds) * sensitivity_);
  InputFeed::SetLookDelta(look_);
  if (tap_) {
    tap_->Move(walk);
    tap_->Look(look_);
  }
  look_ = {0, 0};
}

void InputRouter::SetFocused(bool focused) {
  if (focused == focused_) return;
  if (!focused) ReleaseAll();
  focused_ = focused;
}

void InputRouter::ReleaseAll() {
  for (int k = 0; k < kKeyCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    // Goes past FeedKey, which would still find the key held; the arrays are cleared only after
    // the loop has read them.
    if (keysHeld_[index] || padKeysHeld_[index]) FeedKeyState(static_cast<Key>(k), false);
  }
  keysHeld_ = {};
  padKeysHeld_ = {};
  leftHeld_ = rightHeld_ = padClicking_ = false;
  FeedPointer(pointer_, false);
  FeedMouseButton(1, false);
  FeedMouseButton(2, false);
  fingers_.clear();
  FeedTouches({});
  leftStick_ = rightStick_ = look_ = {0, 0};
  // FinishFrame feeds nothing while unfocused, so the zero axes have to be sent from here.
  InputFeed::SetMoveAxis({0, 0});
  InputFeed::SetLookDelta({0, 0});
  if (tap_) {
    tap_->Move({0, 0});
    tap_->Look({0, 0});
  }
  // With the right button already cleared above, this makes looking() false, and the call below
  // gives the cursor back.
  lookToggled_ = false;
  UpdateRelativeMode();
}

}  // namespace tiptoe
