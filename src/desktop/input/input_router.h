#pragma once
// SDL's input events into the runtime's InputFeed, for the running engine:
//   keyboard   physical keys (key_map.h) and typed text; WASD and the arrows walk (the runtime
//              reads them as the move axis)
//   mouse      the left button is the pointer (UI presses), right and middle are buttons 1 and 2;
//              mouse look while the right button is held, or all the time after Tab (Tab again
//              or Escape ends it), both only while the game reads the look (menus keep their
//              cursor); looking hides the cursor, reads relative motion times the
//              sensitivity, and puts the pointer at the screen centre
//   touch      fingers as touches (the runtime's TouchControls turn them into walking and
//              looking); the mouse events SDL makes up from touches are ignored
//   gamepad    left stick walks, right stick looks, A clicks the UI button the mouse last
//              hovered or else the screen centre, B and Start are Escape, the d-pad the arrows
// Window coordinates (top-left origin, in points) become drawable pixels with the origin at the
// bottom-left. While the window is unfocused nothing is fed: losing focus releases every key,
// button, finger and stick, so nothing stays held while the player is in another window.
// Everything fed is also told to the tap, when one is set (input_tap.h).

#include <SDL.h>

#include <array>
#include <map>
#include <vector>

#include "desktop/input/input_tap.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/math/types.h"

namespace tiptoe {

class InputRouter {
 public:
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kStickLookPixelsPerSecond = 900;  // right stick at full tilt

  explicit InputRouter(float mouseSensitivity = 1);
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The window's size in points and its drawable size in pixels (they differ on high-DPI screens).
  void SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  void Handle(const SDL_Event& event);
  // After the frame's events: hands on the look movement and stick walk gathered this frame.
  void FinishFrame(double seconds);

  bool focused() const { return focused_; }
  void SetFocused(bool focused);
  bool looking() const { return lookWanted_ && (lookToggled_ || rightHeld_); }
  // Look mode from Tab (not the held right button): left clicks look instead of pressing.
  bool lookToggled() const { return lookWanted_ && lookToggled_; }
  void SetLookToggled(bool on);
  // Whether the game reads the look movement now. Without a reader (menus, panels, cut-scenes)
  // Tab does nothing and the mouse is never captured; a look mode already on waits and comes back
  // when the game looks again.
  void SetLookWanted(bool wanted);
  // Look speed (look pixels per pixel of mouse movement) and whether up and down are swapped.
  void SetLook(float sensitivity, bool invertY);
  // Where the pointer is now, in drawable pixels from the bottom-left.
  Vector2 pointer() const { return pointer_; }
  // Told everything fed from now on (nullptr: no one); it must outlive the router or be unset.
  void SetTap(InputTap* tap);

 private:
  Vector2 ToPixels(float windowX, float windowY) const;
  Vector2 Centre() const;
  void OnKey(const SDL_KeyboardEvent& key, bool down);
  void OnMouseMotion(const SDL_MouseMotionEvent& motion);
  void OnMouseButton(const SDL_MouseButtonEvent& button, bool down);
  void OnFinger(const SDL_TouchFingerEvent& finger, bool down, bool up);
  void OnController(const SDL_Event& event);
  void OnControllerButton(SDL_GameControllerButton button, bool down);
  void FeedKey(Key key);
  void UpdateRelativeMode();
  void ReleaseAll();
  Vector2 PadClickPoint() const;
  // InputFeed, and the tap.
  void FeedPointer(Vector2 position, bool held);
  void FeedMouseButton(int button, bool held);
  void FeedKeyState(Key key, bool held);
  void FeedTouches(std::span<const TouchPoint> touches);

  float sensitivity_;
  bool invertY_ = false;
  int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
  bool focused_ = true;
  bool lookToggled_ = false, rightHeld_ = false, leftHeld_ = false, relative_ = false, lookWanted_ = true;
  Vector2 pointer_{0, 0};
  Vector2 look_{0, 0};
  std::array<bool, kKeyCount> keysHeld_{};
  // Keys held by the gamepad, counted apart so a pad release does not lift a held keyboard key.
  std::array<bool, kKeyCount> padKeysHeld_{};
  std::map<SDL_FingerID, TouchPoint> fingers_;
  int nextFinger_ = 0;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  Vector2 leftStick_{0, 0}, rightStick_{0, 0};
  bool padClicking_ = false;
  Vector2 padClickAt_{0, 0};
  InputTap* tap_ = nullptr;
};

}  // namespace tiptoe
