/*
 * Feed calls write raw fields, and BeginFrame moves them into the published fields the getters
 * read, so a feed made mid-frame shows up in the next frame. Held state, touches, pointer position
 * and the fed move axis stay raw until fed again, while edges, text and look movement are used up
 * by publishing. Enabled touch controls then add to the published axes, which is why they run
 * after the touches are ready and before the move axis is limited.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/frame/engine.h"
#include "platform/input/touch_controls.h"
#include "platform/log/debug_log.h"
#include "platform/ui/screen.h"

namespace tiptoe {

InputSystem::InputSystem() {
  // Touch controls lay out their areas while this system runs, and the engine must not gain
  // systems mid-phase: make the per-engine screen size exist now.
  Screen::width();
}

InputSystem& InputSystem::Current() { return Engine::Current().System<InputSystem>(); }

void InputSystem::Latch::Set(bool down) {
  // An edge needs a change of state, so feeding the same state repeatedly latches nothing new.
  if (down && !held) wentDown = true;
  if (!down && held) wentUp = true;
  held = down;
}

ButtonState InputSystem::Latch::Publish() {
  ButtonState state{held, wentDown, wentUp};
  // The held flag survives while the edges reset, so an edge is reported in one frame.
  wentDown = wentUp = false;
  return state;
}

void InputSystem::FeedPointer(Vector2 position, bool held) {
  pointerRaw_ = position;
  mouseRaw_[0].Set(held);
  UpdatePrimaryPointer();
}

void InputSystem::FeedMouseButton(int button, bool held) {
  if (button < 0 || button >= kMouseButtons) {
    Debug::LogWarning("Mouse button " + std::to_string(button) + " is not tracked (0, 1 and 2 are)");
    return;
  }
  mouseRaw_[static_cast<std::size_t>(button)].Set(held);
  if (button == 0) UpdatePrimaryPointer();
}

void InputSystem::FeedKey(Key key, bool held) {
  const int index = static_cast<int>(key);
  if (index < 0 || index >= kKeyCount) return;
  keyRaw_[static_cast<std::size_t>(index)].Set(held);
}

void InputSystem::FeedText(std::string_view utf8) { textRaw_ += utf8; }

void InputSystem::FeedTouches(std::span<const TouchPoint> touches) {
  // The list is the full set of fingers down: an id left out counts as lifted in PublishTouches.
  touchRaw_.assign(touches.begin(), touches.end());
  // The pointer stays where the last finger was, so a lift is seen where it happened.
  if (!touchRaw_.empty()) pointerRaw_ = touchRaw_.front().position;
  UpdatePrimaryPointer();
}

void InputSystem::FeedMoveAxis(Vector2 axis) { moveRaw_ = axis; }

void InputSystem::FeedLookDelta(Vector2 delta) { lookRaw_ = delta; }

// The primary pointer has its own latch over both sources, so lifting a finger while the left
// button is still down gives no release edge.
void InputSystem::UpdatePrimaryPointer() { primaryRaw_.Set(mouseRaw_[0].held || !touchRaw_.empty()); }

const ButtonState& InputSystem::Button(int button) const {
  static const ButtonState kNone;
  if (button < 0 || button >= kMouseButtons) return kNone;
  return mouse_[static_cast<std::size_t>(button)];
}

const ButtonState& InputSystem::KeyState(Key key) const {
  static const ButtonState kNone;
  const int index = static_cast<int>(key);
  if (index < 0 || index >= kKeyCount) return kNone;
  return keys_[static_cast<std::size_t>(index)];
}

void InputSystem::Register(TouchControls& controls) {
  // Removing first keeps a control that registers twice from contributing twice; it also sweeps
  // out references that have gone empty.
  Unregister(controls);
  controls_.emplace_back(&controls);
}

void InputSystem::Unregister(TouchControls& controls) {
  std::erase_if(controls_, [&](const Ref<TouchControls>& r) { return !r || r.Get() == &controls; });
}

Vector2 InputSystem::KeyAxis() const {
  auto held = [this](Key a, Key b) { return KeyState(a).held || KeyState(b).held; };
  Vector2 axis{0, 0};
  // Two keys for one direction count once, and opposite directions cancel to 0.
  if (held(Key::D, Key::RightArrow)) axis.x += 1;
  if (held(Key::A, Key::LeftArrow)) axis.x -= 1;
  if (held(Key::W, Key::UpArrow)) axis.y += 1;
  if (held(Key::S, Key::DownArrow)) axis.y -= 1;
  return axis;
}

void InputSystem::PublishTouches() {
  std::vector<Touch> next;
  next.reserve(touchRaw_.size());
  for (const TouchPoint& p : touchRaw_) {
    // An Ended entry is no predecessor, so an id reused after a lift starts again with Began.
    auto before = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
      return t.fingerId == p.id && t.phase != TouchPhase::Ended;
    });
    Touch t{p.id, p.position, {0, 0}, TouchPhase::Began};
    if (before != touches_.end()) {
      t.deltaPosition = p.position - before->position;
      t.phase = t.deltaPosition == Vector2{0, 0} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    next.push_back(t);
  }
  // Fingers that were down last frame and are gone now end here, where they were last seen.
  for (const Touch& t : touches_) {
    // An Ended touch was already reported last frame, so it is dropped here instead of ending
    // twice.
    if (t.phase == TouchPhase::Ended) continue;
    const bool still = std::any_of(touchRaw_.begin(), touchRaw_.end(), [&](const TouchPoint& p) { return p.id == t.fingerId; });
    if (!still) next.push_back({t.fingerId, t.position, {0, 0}, TouchPhase::Ended});
  }
  touches_ = std::move(next);
}

void InputSystem::BeginFrame() {
  mouse_[0] = primaryRaw_.Publish();
  // The result is dropped on purpose: button 0 is published from the primary latch, and this call
  // just clears the left button's own edges.
  mouseRaw_[0].Publish();
  for (int b = 1; b < kMouseButtons; ++b) mouse_[static_cast<std::size_t>(b)] = mouseRaw_[static_cast<std::size_t>(b)].Publish();
  for (std::size_t k = 0; k < keyRaw_.size(); ++k) keys_[k] = keyRaw_[k].Publish();
  pointerPosition_ = pointerRaw_;
  PublishTouches();
  text_ = std::move(textRaw_);
  // A moved-from string has unspecified content, so it is emptied explicitly before new text is
  // appended.
  textRaw_.clear();
  look_ = lookRaw_;
  lookRaw_ = {0, 0};
  lookReadBefore_ = lookReadNow_;
  lookReadNow_ = false;
  move_ = KeyAxis() + moveRaw_;
  // Copied before the block below wipes mouse_, since the UI still needs the pointer then.
  uiPointer_ = mouse_[0];
  uiPointerPosition_ = pointerPosition_;
  if (GameInputBlocked()) {
    // The latches were published above, so presses made during a block are used up and do not
    // surface when it lifts.
    mouse_ = {};
    keys_ = {};
    touches_.clear();
    text_.clear();
    move_ = look_ = {0, 0};
    return;
  }

  // Index loop over a copy: a control may disable itself (and unregister) while it runs.
  const std::vector<Ref<TouchControls>> controls = controls_;
  for (const Ref<TouchControls>& c : controls)
    if (c && c->isActiveAndEnabled()) c->Contribute(*this);

  const float length = glm::length(move_);
  // W and D together give (1, 1), length 1.41, which becomes about (0.71, 0.71); a half-tilted
  // stick at 0.5 stays as it is.
  if (length > 1.0f) move_ /= length;
}

}  // namespace tiptoe
