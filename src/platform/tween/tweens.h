#pragma once
// Tweens: values that glide to a target over time, advanced by the TweenSystem in the Animate
// phase. Each builder starts a tween with the default ease (OutQuad), one loop, normal (scaled)
// update and no delay, and returns its handle for configuring in the same statement:
//
//   Tweens::Scale(transform(), 1.3f, 0.4f).SetEase(Ease::OutBounce).SetUpdate(UpdateMode::Unscaled);
//   Tweens::Move(door, openPosition, 1.5f).SetDelay(0.2f).OnComplete([this] { PlayCreak(); });
//
// Start values are read when a tween starts (its first update after any delay). Times are
// seconds. A tween whose target is destroyed ends silently. Everything here runs on the main loop.
//
// Modules tween their own values through the generic Float and Vector builders; they may add
// builders of their own to this namespace in their own headers, e.g.
//
//   namespace tiptoe::Tweens {
//   inline TweenHandle Fade(Image* image, float to, float seconds) {
//     return Float(image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, to, seconds);
//   }
//   }

#include <functional>

#include "platform/math/types.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace tiptoe {

class GameObject;
class Object;
class Transform;

// A game object given as itself or by its transform.
class TweenTarget {
 public:
  TweenTarget(GameObject* object) : object_(object) {}
  TweenTarget(GameObject& object) : object_(&object) {}
  TweenTarget(Transform& transform);
  GameObject* object() const { return object_; }

 private:
  GameObject* object_;
};

namespace Tweens {

// Drives any float from its current value (read by `get` when the tween starts) to `to`,
// handing each new value to `set`. The tween belongs to `target` (any object or component):
// it ends with it, and Kill(target) stops it. The getter and setter run only while the target
// lives. Empty handle (and an error line) when the target is null/destroyed or get/set is empty.
TweenHandle Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                  float seconds);
// The same for a Vector3 (positions, colours as rgb, Euler angles without wrapping).
TweenHandle Vector(const Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                   const Vector3& to, float seconds);

// World position.
TweenHandle Move(TweenTarget target, const Vector3& to, float seconds);
// Local position x; y and z are left to whatever else moves them.
TweenHandle LocalMoveX(TweenTarget target, float to, float seconds);
// World rotation to Euler degrees, each axis the short way round (350° to 10° turns +20°),
// so no axis turns by more than 180°.
TweenHandle Rotate(TweenTarget target, const Vector3& eulerDegrees, float seconds);
// Local scale, uniform or per axis.
TweenHandle Scale(TweenTarget target, float to, float seconds);
TweenHandle Scale(TweenTarget target, const Vector3& to, float seconds);
// Shakes the local rotation around where it is when the shake starts, and ends exactly there.
// strength: the largest swing in degrees per axis; vibrato: turns per second (at least two
// turns in all); randomness: degrees (0…180) each turn strays from straight back; fadeOut:
// later turns are smaller and slower. Linear by default; the turns use the system's seeded
// generator (TweenSystem::SetSeed).
TweenHandle ShakeRotation(TweenTarget target, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

// Stops every tween of the object (with a game object, also those of its components) where it
// is; no completion callback runs. Returns how many were stopped.
int Kill(const Object* target);
int Kill(const Transform& target);

}  // namespace Tweens
}  // namespace tiptoe
