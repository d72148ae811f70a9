/*
 * Turns named triggers, bools and floats into one current pose and a small offset for it. The
 * setters go through Set, which logs the change and stores the latest value, but the pose stays as
 * it is until Advance consumes the pending triggers, weighs the one-shot against the true bools,
 * and moves phase_ on or back to 0. PoseOffset only reads that state, so asking twice between
 * steps gives the same answer. OnEnable joins the AnimationSystem that calls Advance.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/animation/animation_system.h"
#include "platform/frame/engine.h"
#include "platform/frame/time.h"

namespace tiptoe {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kFallSeconds = 0.6f;  // pose time to topple over

}  // namespace

std::string_view PoseName(Pose pose) {
  for (const EnumName& n : EnumNames<Pose>::values)
    if (n.value == static_cast<int>(pose)) return n.name;
  return "Idle";
}

void Animator::Describe(TypeBuilder<Animator>& type) {
  type.Field("poses", &Animator::poses)
      .Field("speed", &Animator::speed)
      .Field("oneShotSeconds", &Animator::oneShotSeconds);
  type.Operation("SetTrigger", &Animator::SetTrigger).Operation("ResetTrigger", &Animator::ResetTrigger);
}

std::vector<PoseBinding> Animator::DefaultPoses() {
  return {
      {"walk", Pose::Walk, false}, {"run", Pose::Run, false}, {"slap", Pose::Strike, false}, {"die", Pose::Fall, true}};
}

// Setting a trigger again before the next step leaves one pending entry, though the history still
// records both calls.
void Animator::SetTrigger(std::string_view name) {
  if (!IsTriggerSet(name)) pendingTriggers_.emplace_back(name);
  Set(name, AnimatorParameterKind::Trigger, 1);
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase(pendingTriggers_, name);
  Set(name, AnimatorParameterKind::Trigger, 0);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) != pendingTriggers_.end();
}

void Animator::SetBool(std::string_view name, bool value) {
  Set(name, AnimatorParameterKind::Bool, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterKind::Bool);
  return p && p->value != 0;
}

void Animator::SetFloat(std::string_view name, float value) { Set(name, AnimatorParameterKind::Float, value); }

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterKind::Float);
  return p ? p->value : 0.0f;
}

void Animator::Set(std::string_view name, AnimatorParameterKind kind, float value) {
  const std::uint64_t frame = Engine::Exists() ? Time::frameCount() : 0;
  // Makes room for the entry about to be added, also after historyLimit was lowered: with 1024
  // entries and a limit of 10, 1015 go and the new one makes 10. A limit of 0 records nothing and
  // leaves older entries alone.
  if (historyLimit > 0 && history_.size() >= historyLimit)
    history_.erase(history_.begin(),
                   history_.begin() + static_cast<std::ptrdiff_t>(history_.size() - historyLimit + 1));
  if (historyLimit > 0) history_.push_back({frame, std::string(name), kind, value});

  for (Parameter& p : parameters_) {
    if (p.kind == kind && p.name == name) {
      p.value = value;
      return;
    }
  }
  parameters_.push_back({std::string(name), kind, value});
}

// The kind is part of the key, so a trigger and a bool may share a name without touching each
// other's value.
const Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterKind kind) const {
  for (const Parameter& p : parameters_)
    if (p.kind == kind && p.name == name) return &p;
  return nullptr;
}

const PoseBinding* Animator::FindBinding(std::string_view parameter) const {
  for (const PoseBinding& b : poses)
    if (b.parameter == parameter) return &b;
  return nullptr;
}

Pose Animator::HeldByBools() const {
  Pose held = Pose::Idle;
  for (const Parameter& p : parameters_) {
    if (p.kind != AnimatorParameterKind::Bool || p.value == 0) continue;
    // Relies on the numeric order of Pose: with walk and run both true the result is Run. Bools
    // without a binding show nothing.
    if (const PoseBinding* b = FindBinding(p.name)) held = std::max(held, b->pose);
  }
  return held;
}

void Animator::Advance(float seconds) {
  const float step = std::max(0.0f, seconds * speed);
  bool restarted = false;
  for (const std::string& trigger : pendingTriggers_) {
    if (const PoseBinding* b = FindBinding(trigger)) {
      oneShot_ = true;
      oneShotPose_ = b->pose;
      oneShotHolds_ = b->hold;
      oneShotElapsed_ = 0;
      restarted = true;
    }
  }
  pendingTriggers_.clear();
  // Written directly rather than through Set, so using up a trigger leaves no entry in the
  // history.
  for (Parameter& p : parameters_)
    if (p.kind == AnimatorParameterKind::Trigger) p.value = 0;

  // The step that starts a one-shot adds no time to it. With oneShotSeconds 0.5 and steps of 0.25
  // it starts at 0, shows 0.25 on the second step and ends on the third.
  if (oneShot_ && !restarted) {
    oneShotElapsed_ += step;
    if (!oneShotHolds_ && oneShotElapsed_ >= oneShotSeconds) oneShot_ = false;
  }

  Pose next = HeldByBools();
  if (oneShot_ && oneShotPose_ >= next) next = oneShotPose_;
  // A trigger for the pose already showing must also reset the phase, or a second strike would
  // carry on from the middle of the first.
  if (next != pose_ || (restarted && next == oneShotPose_)) {
    pose_ = next;
    phase_ = 0;
  } else {
    phase_ += step;
  }
}

PoseDelta Animator::PoseOffset() const {
  PoseDelta d;
  const float t = phase_;
  switch (pose_) {
    case Pose::Idle: d.position.y = 0.005f * std::sin(kTau * 0.25f * t); break;  // breathing
    case Pose::Walk:
      d.position.y = 0.04f * std::abs(std::sin(kTau * 0.9f * t));  // two steps a cycle
      d.eulerAngles.z = 2.0f * std::sin(kTau * 0.9f * t);
      break;
    case Pose::Run:
      d.position.y = 0.08f * std::abs(std::sin(kTau * 1.4f * t));
      d.eulerAngles.x = 8.0f;  // leaning into the run
      break;
    case Pose::Strike: {
      // Half a sine wave over the one-shot: upright at the start, 30 degrees at the middle,
      // upright again at the end. A zero length counts as finished, which avoids the division.
      const float swing = oneShotSeconds > 0 ? std::min(1.0f, t / oneShotSeconds) : 1.0f;
      d.eulerAngles.x = 30.0f * std::sin(std::numbers::pi_v<float> * swing);
      break;
    }
    case Pose::Fall: {
      // Stops at 1, so a held fall stays down. At 0.3 s f is 0.5, giving 22.5 degrees and a drop
      // of 0.1.
      const float f = std::min(1.0f, t / kFallSeconds);
      d.eulerAngles.z = 90.0f * f * f;  // toppling speeds up
      d.position.y = -0.4f * f * f;
      break;
    }
  }
  return d;
}

void Animator::OnEnable() {
  // Disabling and enabling again must not add a second entry to the system's list.
  if (listed_) return;
  listed_ = true;
  Engine::Current().System<AnimationSystem>().Add(this);
}

}  // namespace tiptoe
