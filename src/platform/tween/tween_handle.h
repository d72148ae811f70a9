#pragma once
// A small value naming one tween, for configuring it in the statement that makes it and for
// stopping or asking about it later:
//
//   Tweens::Scale(icon, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
//   TweenHandle pulse = Tweens::Scale(icon, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   pulse.Kill();
//
// Copies name the same tween. A handle outlives its tween safely: once the tween has finished,
// been killed or lost its target, IsActive() reads false and the setters do nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/objects/field_type.h"
#include "platform/objects/slot_table.h"
#include "platform/tween/ease.h"

namespace tiptoe {

class TweenSystem;

enum class LoopType : std::uint8_t {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop plays backwards, the ease mirrored in time
};

enum class UpdateMode : std::uint8_t {
  Normal,    // follows the time scale (stops while the game is paused)
  Unscaled,  // real frame time: for menus and panels shown at time scale 0
};

class TweenHandle {
 public:
  // Names no tween.
  TweenHandle() = default;

  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetUpdate(UpdateMode mode) const;
  // count: how many times the tween plays in total (1 is the default; 0 reads as 1; -1 or any
  // negative plays forever). Each loop lasts the tween's duration.
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  // Seconds (in the tween's update time) before it starts; the start value is read when it
  // starts, so a delayed tween begins from wherever the target is then. Ignored once started.
  TweenHandle SetDelay(float seconds) const;
  // Called on the main loop at the end of each loop, the last one included, after the value has
  // reached that loop's end. One long frame may end several loops: each gets its call.
  TweenHandle OnStepComplete(std::function<void()> callback) const;
  // Called once, after the last OnStepComplete, when the tween ends by itself (never on Kill or
  // when its target is destroyed). The tween reads inactive by then.
  TweenHandle OnComplete(std::function<void()> callback) const;

  // Stops the tween where it is; no callback runs. Harmless on a finished tween.
  void Kill() const;
  // True from creation until the tween finishes, is killed or Destroy is asked for its target.
  bool IsActive() const;
  // Loops played to their end so far (0 while the first plays or once the tween is gone).
  int CompletedLoops() const;

  bool operator==(const TweenHandle& other) const;

 private:
  friend class TweenSystem;
  TweenHandle(std::weak_ptr<TweenSystem* const> system, SlotId id) : system_(std::move(system)), id_(id) {}
  // The system of the engine this tween was made in, or nullptr once that engine is gone.
  TweenSystem* System() const;

  std::weak_ptr<TweenSystem* const> system_;
  SlotId id_;  // a default id names nothing
};

template <>
struct EnumNames<LoopType> {
  static constexpr EnumName values[] = {{"Restart", 0}, {"Yoyo", 1}};
};

template <>
struct EnumNames<UpdateMode> {
  static constexpr EnumName values[] = {{"Normal", 0}, {"Unscaled", 1}};
};

}  // namespace tiptoe
