/*
 * Moves the joints of a primitive-built figure from its animator's pose, the ground it covers and
 * the direction of its look target. Start records the rest transforms; from then on each
 * LateUpdate runs Track and TurnHead to bring motion_ up to date, FigurePoseAt to turn that into
 * joint angles, and Apply to write them to the parts. The order matters, as each stage reads what
 * the one before it stored. Angles are set from the rest pose each time, so they never build up in
 * the transforms.
 */
#include "platform/animation/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/frame/time.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTau = 2 * kPi;
constexpr float kStrikeSeconds = 0.5f;  // the animator's default one-shot length
// Same value as the constant of this name in animator.cpp; neither follows the other.
constexpr float kFallSeconds = 0.6f;
constexpr float kLyingLift = 0.15f;     // half a body's depth, so a fallen figure lies on the floor

// The right arm rises forward over its head, then swings down and across.
void Slap(float seconds, FigureJoints& j) {
  // The clamp keeps the arm at its end position if the strike lasts longer than kStrikeSeconds.
  const float t = std::clamp(seconds / kStrikeSeconds, 0.0f, 1.0f);
  constexpr float kRaise = 0.35f;
  if (t < kRaise) {
    j.rightArm.x = -160 * (t / kRaise);
  } else {
    // Rescales the rest of the strike to 0..1 so the swing starts where the raise ended: at t =
    // 0.675 down is 0.5, and the arm is at -110 forward and 22.5 across.
    const float down = (t - kRaise) / (1 - kRaise);
    j.rightArm.x = -160 + 100 * down;
    j.rightArm.z = 45 * down;
  }
  j.body.y = -15 * std::sin(kPi * t);
}

// Overwrites the leg angles the gait set, so a figure felled in mid-stride does not lie there
// walking. Halfway through, at 0.3 s, eased is 0.25 and the body leans back 22 degrees.
void Topple(float seconds, FigureJoints& j) {
  const float f = std::clamp(seconds / kFallSeconds, 0.0f, 1.0f);
  const float eased = f * f;  // toppling speeds up
  j.body.x = -88 * eased;
  j.bodyOffset.y = kLyingLift * eased;
  j.leftArm.z = -70 * eased;
  j.rightArm.z = 70 * eased;
  j.leftLeg.x = -10 * eased;
  j.rightLeg.x = 10 * eased;
}

}  // namespace

FigureJoints FigurePoseAt(const FigureMotion& m, const FigureStyle& style) {
  FigureJoints j;
  const float amount = std::clamp(m.gaitAmount, 0.0f, 1.0f);
  const bool running = m.pose == Pose::Run;
  const float swing = (running ? style.runSwing : style.walkSwing) * amount;
  // Legs take opposite signs, and each arm opposes the leg on its own side. Walking at full stride
  // with the default style, phase 0.25 gives s = 1: left leg 28, right leg -28, left arm -19.6,
  // right arm 19.6.
  const float s = std::sin(kTau * m.gaitPhase);
  j.leftLeg.x = swing * s;
  j.rightLeg.x = -swing * s;
  j.leftArm.x = -swing * style.armSwing * s;
  j.rightArm.x = swing * style.armSwing * s;
  j.bodyOffset.y = (running ? 0.06f : 0.03f) * amount * std::abs(s);  // up on each step
  if (running) j.body.x = 10 * amount;                                  // leaning into the run
  if (m.pose == Pose::Idle) j.bodyOffset.y += 0.005f * std::sin(kTau * 0.25f * m.poseSeconds);

  // Replaces the arm swing completely. It comes before the strike and the fall, which must be able
  // to overwrite the wings.
  if (style.flapArms) {
    const float beat = 45 * std::sin(kTau * style.flapRate * m.poseSeconds);
    j.leftArm = {0, 0, beat};
    j.rightArm = {0, 0, -beat};
  }
  if (m.pose == Pose::Strike) Slap(m.poseSeconds, j);
  if (m.pose == Pose::Fall) Topple(m.poseSeconds, j);
  j.head = {m.headPitch, m.headYaw, 0};
  return j;
}

void FigurePose::Describe(TypeBuilder<FigurePose>& type) {
  type.Field("animator", &FigurePose::animator)
      .Field("Body", &FigurePose::Body)
      .Field("Head", &FigurePose::Head)
      .Field("LeftArm", &FigurePose::LeftArm)
      .Field("RightArm", &FigurePose::RightArm)
      .Field("LeftLeg", &FigurePose::LeftLeg)
      .Field("RightLeg", &FigurePose::RightLeg)
      .Field("lookTarget", &FigurePose::lookTarget)
      .Field("strideLength", &FigurePose::strideLength)
      .Field("fullStrideSpeed", &FigurePose::fullStrideSpeed)
      .Field("maxHeadTurn", &FigurePose::maxHeadTurn)
      .Field("headTurnSpeed", &FigurePose::headTurnSpeed)
      .Field("style", &FigurePose::style);
}

void FigurePose::Start() {
  if (!animator) animator = GetComponent<Animator>();
  // A missing part keeps an empty handle, which Apply skips.
  auto rest = [](const Ref<GameObject>& part) {
    Rest r;
    r.part = part;
    if (GameObject* o = part.Get()) {
      r.rotation = o->transform().localRotation();
      r.position = o->transform().localPosition();
    }
    return r;
  };
  body_ = rest(Body);
  head_ = rest(Head);
  leftArm_ = rest(LeftArm);
  rightArm_ = rest(RightArm);
  leftLeg_ = rest(LeftLeg);
  rightLeg_ = rest(RightLeg);
  // Without this the first frame would measure its distance from the origin.
  lastPosition_ = transform().position();
  started_ = true;
}

void FigurePose::LateUpdate() {
  if (!started_) return;
  const float seconds = Time::deltaTime();
  Track(seconds);
  TurnHead(seconds);
  joints_ = FigurePoseAt(motion_, style);
  Apply();
}

void FigurePose::Track(float seconds) {
  const Pose pose = animator ? animator->CurrentPose() : Pose::Idle;
  if (pose != motion_.pose) {
    motion_.pose = pose;
    motion_.poseSeconds = 0;
  } else {
    motion_.poseSeconds += seconds;
  }

  Vector3 moved = transform().position() - lastPosition_;
  // Only ground distance drives the legs, so rising or dropping on the spot does not make them
  // walk.
  moved.y = 0;
  // Stored before the early return below, so a teleport is ignored once instead of being measured
  // again next frame.
  lastPosition_ = transform().position();
  const float distance = glm::length(moved);
  // A teleport (a warp, a respawn) is not a stride.
  if (seconds <= 0 || distance > 2.0f) return;
  const float stride = motion_.pose == Pose::Run ? strideLength * 1.5f : strideLength;
  // Distance, not time, moves the cycle: 0.14 m at a stride of 1.4 m adds 0.1. The remainder keeps
  // the phase below 1, and the lower bound avoids dividing by a zero stride.
  motion_.gaitPhase = std::fmod(motion_.gaitPhase + distance / std::max(stride, 0.05f), 1.0f);
  // Ease toward the stride the current speed asks for, so a stop settles rather than snaps.
  const float target = std::clamp(distance / seconds / std::max(fullStrideSpeed, 0.01f), 0.0f, 1.0f);
  // A frame of 0.05 s closes 0.4 of the gap; the upper limit stops frames longer than 0.125 s from
  // overshooting.
  const float blend = std::clamp(seconds * 8, 0.0f, 1.0f);
  motion_.gaitAmount += (target - motion_.gaitAmount) * blend;
  // Legs at rest come back together rather than freezing mid-stride.
  if (motion_.gaitAmount < 0.02f) motion_.gaitPhase = 0;
}

void FigurePose::TurnHead(float seconds) {
  float yaw = 0, pitch = 0;
  if (GameObject* target = lookTarget.Get()) {
    const Vector3 from = Head ? Head->transform().position() : transform().position();
    // Brings the direction into the figure's own axes, x to its right and z ahead, so the angles
    // hold whichever way it faces.
    const Vector3 local = glm::inverse(transform().rotation()) * (target->transform().position() - from);
    // A target at the head's own position has no direction; the goal then stays straight ahead.
    if (glm::length(local) > 1e-4f) {
      yaw = std::clamp(glm::degrees(std::atan2(local.x, local.z)), -maxHeadTurn, maxHeadTurn);
      pitch = std::clamp(glm::degrees(-std::asin(std::clamp(local.y / glm::length(local), -1.0f, 1.0f))), -30.0f,
                         30.0f);
    }
  }
  const float step = headTurnSpeed * std::max(seconds, 0.0f);
  // Moves by at most one step and lands exactly on the goal: at 240 degrees a second, a 0.05 s
  // frame turns up to 12 degrees.
  auto approach = [step](float current, float goal) {
    return current + std::clamp(goal - current, -step, step);
  };
  motion_.headYaw = approach(motion_.headYaw, yaw);
  motion_.headPitch = approach(motion_.headPitch, pitch);
}

void FigurePose::Apply() const {
  auto turn = [](const Rest& r, const Vector3& degrees) {
    // The rest rotation goes on the left, so the joint angles turn about the part's own rest axes.
    if (GameObject* o = r.part.Get()) o->transform().SetLocalRotation(r.rotation * EulerToQuaternion(degrees));
  };
  turn(body_, joints_.body);
  if (GameObject* o = body_.part.Get()) o->transform().SetLocalPosition(body_.position + joints_.bodyOffset);
  turn(head_, joints_.head);
  turn(leftArm_, joints_.leftArm);
  turn(rightArm_, joints_.rightArm);
  turn(leftLeg_, joints_.leftLeg);
  turn(rightLeg_, joints_.rightLeg);
}

}  // namespace tiptoe
