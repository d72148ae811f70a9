#pragma once
// The per-engine input state. Front ends and tests write raw state through InputFeed whenever
// they like; at the start of each frame this system turns it into the frame's view that Input
// reads: held buttons and keys, their press and release edges, touches with phases, typed text
// and the move and look axes. Edges are latched, so a press and release that both happen
// between two frames still show as pressed and released in the next one.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame/engine_system.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/math/types.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class TouchControls;

struct ButtonState {
  bool held = false;
  bool pressed = false;   // went down since the last frame
  bool released = false;  // went up since the last frame
};

class InputSystem : public EngineSystem {
 public:
  // Before everything else that reads input (the UI event system runs just after).

  static constexpr int kMouseButtons = 3;

  InputSystem();
  // The running engine's input.
  static InputSystem& Current();

  SystemOrder Order() const override { return SystemOrder::Input; }
  void BeginFrame() override;

  // --- Raw state, from InputFeed. Positions are screen pixels, origin bottom-left.
  void FeedPointer(Vector2 position, bool held);
  void FeedMouseButton(int button, bool held);  // buttons 0…2; others are ignored with a warning
  void FeedKey(Key key, bool held);
  void FeedText(std::string_view utf8);
  void FeedTouches(std::span<const TouchPoint> touches);
  void FeedMoveAxis(Vector2 axis);
  void FeedLookDelta(Vector2 delta);

  // --- This frame's view.
  // Button 0 is the primary pointer: the left mouse button or any touch.
  const ButtonState& Button(int button) const;
  const ButtonState& KeyState(Key key) const;
  Vector2 PointerPosition() const { return pointerPosition_; }
  const std::vector<Touch>& Touches() const { return touches_; }
  const std::string& Text() const { return text_; }
  // Keys (WASD, arrows), the fed stick and touch joysticks together, at most length 1.
  Vector2 MoveAxis() const { return move_; }
  // Fed pointer look movement plus touch look drags, in pixels this frame. Reading it marks the
  // look as in use (see LookInUse).
  Vector2 LookDelta() const {
    lookReadNow_ = true;
    return look_;
  }
  // Whether anything read the look movement this frame or the one before: a front end captures
  // the mouse for looking only while something looks (menus keep their cursor).
  bool LookInUse() const { return lookReadNow_ || lookReadBefore_; }

  // --- While something covers the game (a full-screen ad), the game sees no input at all: no
  // buttons, keys, touches, text or axes, and touch controls contribute nothing. The UI still
  // gets the primary pointer through UiPointer(), so the covering card's own buttons work.
  // Calls nest: input comes back when every block has been lifted.
  void BlockGameInput() { ++gameInputBlocks_; }
  void UnblockGameInput() { gameInputBlocks_ = gameInputBlocks_ > 0 ? gameInputBlocks_ - 1 : 0; }
  bool GameInputBlocked() const { return gameInputBlocks_ > 0; }
  // The primary pointer as the UI sees it (also while game input is blocked).
  const ButtonState& UiPointer() const { return uiPointer_; }
  Vector2 UiPointerPosition() const { return uiPointerPosition_; }

  // --- Touch controls add their joystick and look drags during BeginFrame.
  void Register(TouchControls& controls);
  void Unregister(TouchControls& controls);
  void AddMove(Vector2 axis) { move_ += axis; }
  void AddLook(Vector2 delta) { look_ += delta; }

 private:
  struct Latch {
    bool held = false, wentDown = false, wentUp = false;
    void Set(bool down);
    ButtonState Publish();
  };
  void UpdatePrimaryPointer();
  void PublishTouches();
  Vector2 KeyAxis() const;

  // Raw, between frames.
  std::array<Latch, kMouseButtons> mouseRaw_{};
  Latch primaryRaw_;
  std::array<Latch, kKeyCount> keyRaw_{};
  std::vector<TouchPoint> touchRaw_;
  Vector2 pointerRaw_{0, 0};
  std::string textRaw_;
  Vector2 moveRaw_{0, 0};
  Vector2 lookRaw_{0, 0};

  // Published for the frame.
  std::array<ButtonState, kMouseButtons> mouse_{};
  std::array<ButtonState, kKeyCount> keys_{};
  std::vector<Touch> touches_;
  Vector2 pointerPosition_{0, 0};
  std::string text_;
  Vector2 move_{0, 0};
  Vector2 look_{0, 0};
  // A read of LookDelta is bookkeeping, not a change of the input: kept apart from the state.
  mutable bool lookReadNow_ = false;
  bool lookReadBefore_ = false;

  std::vector<Ref<TouchControls>> controls_;
  int gameInputBlocks_ = 0;
  ButtonState uiPointer_{};
  Vector2 uiPointerPosition_{0, 0};
};

}  // namespace tiptoe
