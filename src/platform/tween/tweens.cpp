/*
 * Turns each builder call into a TweenRequest and passes it to TweenSystem::Start on the current
 * engine. The plain transform builders share OnTransform, while Float, Vector and ShakeRotation
 * fill in fields of their own. Requests are not checked here: a null target or an empty getter or
 * setter goes on to Start, which logs an error and returns an empty handle.
 */
#include "platform/tween/tweens.h"

#include <utility>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween_system.h"

namespace tiptoe {
namespace {

// Looked up on each call rather than kept, so a tween goes to whichever engine is current at that
// moment.
TweenSystem& System() { return Engine::Current().System<TweenSystem>(); }

TweenHandle OnTransform(TweenTarget target, TweenKind kind, const Vector3& to, float seconds) {
  TweenRequest request;
  request.target = target.object();
  request.kind = kind;
  request.to = to;
  request.duration = seconds;
  return System().Start(std::move(request));
}

}  // namespace

TweenTarget::TweenTarget(Transform& transform) : object_(transform.gameObject()) {}

namespace Tweens {

TweenHandle Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                  float seconds) {
  TweenRequest request;
  request.target = target;
  request.kind = TweenKind::Float;
  // A Float tween reads only the x part of to.
  request.to = {to, 0, 0};
  request.duration = seconds;
  // get and set arrive by value, so moving them on avoids copying what they capture.
  request.getFloat = std::move(get);
  request.setFloat = std::move(set);
  return System().Start(std::move(request));
}

TweenHandle Vector(const Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                   const Vector3& to, float seconds) {
  TweenRequest request;
  request.target = target;
  request.kind = TweenKind::Vector;
  request.to = to;
  request.duration = seconds;
  request.getVector = std::move(get);
  request.setVector = std::move(set);
  return System().Start(std::move(request));
}

TweenHandle Move(TweenTarget target, const Vector3& to, float seconds) {
  return OnTransform(target, TweenKind::Move, to, seconds);
}

TweenHandle LocalMoveX(TweenTarget target, float to, float seconds) {
  // The two zeros are never applied, because this kind reads only to.x.
  return OnTransform(target, TweenKind::LocalMoveX, {to, 0, 0}, seconds);
}

TweenHandle Rotate(TweenTarget target, const Vector3& eulerDegrees, float seconds) {
  return OnTransform(target, TweenKind::Rotate, eulerDegrees, seconds);
}

TweenHandle Scale(TweenTarget target, float to, float seconds) {
  return OnTransform(target, TweenKind::Scale, {to, to, to}, seconds);
}

TweenHandle Scale(TweenTarget target, const Vector3& to, float seconds) {
  return OnTransform(target, TweenKind::Scale, to, seconds);
}

TweenHandle ShakeRotation(TweenTarget target, float duration, const Vector3& strength, int vibrato, float randomness,
                          bool fadeOut) {
  // to keeps its default, since a shake has no end value. Start copies the cleaned duration into
  // the shake settings, so only request.duration is set here.
  TweenRequest request;
  request.target = target.object();
  request.kind = TweenKind::ShakeRotation;
  request.duration = duration;
  request.shake.strength = strength;
  request.shake.vibrato = vibrato;
  request.shake.randomness = randomness;
  request.shake.fadeOut = fadeOut;
  return System().Start(std::move(request));
}

int Kill(const Object* target) { return System().Kill(target); }

int Kill(const Transform& target) { return System().Kill(target.gameObject()); }

}  // namespace Tweens
}  // namespace tiptoe
