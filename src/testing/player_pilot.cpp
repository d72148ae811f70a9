/*
 * Steers the player through look and move input rather than by setting positions. TurnToward turns
 * by at most one step and leaves it to the caller to run the frame; LookAt repeats it until the
 * view has arrived. WalkTo follows navmesh corners, each frame choosing a corner, setting the
 * stick, turning the view and only then running the frame. It looks the controller up afresh each
 * time because the game can take it away mid-walk.
 */
#include "testing/player_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/input/first_person_controller.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"
#include "testing/game_run.h"

namespace tiptoe {
namespace {

constexpr float kDegrees = 57.2957795f;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Brings an angle into -180 up to but not including 180, so turns go the short way: 350 becomes
// -10. fmod keeps the sign of its input, hence the extra 360: -190 gives -10, then 350, then 170.
float WrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

std::string Where(Vector3 p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return buffer;
}

// The heading on the floor plan, in degrees: 0 along +z, 90 along +x.
float Heading(Vector3 direction) { return std::atan2(direction.x, direction.z) * kDegrees; }

// The mesh keeps its corners an agent's radius off the walls, and the player's body is wider: each
// turn is moved out, away from the edge it turns round, so the body clears door frames.
void KeepOffEdges(std::vector<Vector3>& corners) {
  constexpr float kClearance = 0.25f;
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    Vector3 in = corners[i] - corners[i - 1], out = corners[i + 1] - corners[i];
    in.y = out.y = 0;
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
    // Points to the outside of the turn. Going +z and then +x, (0, 1) - (1, 0) = (-1, 1) in x and
    // z, so the corner moves about 0.18 towards -x and +z.
    Vector3 away = glm::normalize(in) - glm::normalize(out);
    if (glm::length(away) < 0.05f) continue;  // nearly straight on
    corners[i] += glm::normalize(away) * kClearance;
  }
}

}  // namespace

FirstPersonController* PlayerPilot::Controller() { return Object::FindObjectOfType<FirstPersonController>(); }

Vector3 PlayerPilot::EyePosition() {
  FirstPersonController* fpc = Controller();
  if (!fpc) return {0, 0, 0};
  GameObject* pivot = fpc->cameraPivot.Get();
  return pivot ? pivot->transform().position() : fpc->transform().position();
}

Vector3 PlayerPilot::ViewDirection() {
  FirstPersonController* fpc = Controller();
  if (!fpc) return kForward;
  GameObject* pivot = fpc->cameraPivot.Get();
  return pivot ? pivot->transform().forward() : fpc->transform().forward();
}

// Returns the larger angle left before this step, in degrees, so a result near zero means that the
// view had already arrived.
float PlayerPilot::TurnToward(Vector3 target, float maxStep) {
  FirstPersonController* fpc = Controller();
  if (!fpc || fpc->lookSensitivity <= 0) return 0;
  const Vector3 eye = EyePosition();
  const Vector3 to = target - eye;
  const float yawLeft = WrapDegrees(Heading(to) - Heading(fpc->transform().forward()));
  float pitchLeft = 0;
  if (fpc->cameraPivot) {
    // Positive pitch looks down.
    const float wanted = -std::atan2(to.y, std::hypot(to.x, to.z)) * kDegrees;
    // The wanted pitch is limited first; a target steeper than the player can look would otherwise
    // never count as reached.
    pitchLeft = std::clamp(wanted, -fpc->maxPitch, fpc->maxPitch) - fpc->pitch();
  }
  const float yaw = std::clamp(yawLeft, -maxStep, maxStep);
  const float pitch = std::clamp(pitchLeft, -maxStep, maxStep);
  run_.Look({yaw / fpc->lookSensitivity, -pitch / fpc->lookSensitivity});
  return std::max(std::fabs(yawLeft), std::fabs(pitchLeft));
}

PilotResult PlayerPilot::LookAt(Vector3 target, int maxFrames) {
  if (!Controller()) return {false, "there is no active player to look with"};
  for (int frame = 0; frame < maxFrames; ++frame) {
    // A 90 degree turn takes eleven steps of 8 and one of 2, then a thirteenth pass to see that it
    // is done.
    if (TurnToward(target, 8.0f) < 0.5f) return {true, {}};
    run_.Frame();
  }
  return {false, "the view did not come round to " + Where(target) + " in " + std::to_string(maxFrames) + " frames"};
}

PilotResult PlayerPilot::WalkTo(Vector3 target, float near, double timeoutSeconds, const std::function<bool()>& stop) {
  FirstPersonController* fpc = Controller();
  if (!fpc) return {false, "there is no active player to walk with"};
  // Each exit below goes through here, so the stick is let go however the walk ends.
  auto finish = [&](PilotResult result) {
    run_.Move({0, 0});
    return result;
  };
  std::vector<Vector3> corners;
  std::size_t next = 0;
  // Progress is ground covered, not distance to the target: a way round may lead away from it.
  Vector3 lastMoved = fpc->transform().position();
  double movedAt = run_.realTime();
  int stucks = 0;
  int sidestepFrames = 0;
  float sidestepSign = 1;
  const double until = run_.realTime() + timeoutSeconds;
  auto plan = [&]() -> bool {
    NavMeshPath path = NavMesh::CalculatePath(Controller()->transform().position(), target);
    if (path.status == NavMeshPathStatus::Invalid) {
      // A target off the mesh gets a second try from the nearest mesh point within 4 m.
      if (auto onMesh = NavMesh::SamplePosition(target, 4.0f))
        path = NavMesh::CalculatePath(Controller()->transform().position(), *onMesh);
    }
    if (path.status == NavMeshPathStatus::Invalid || path.corners.empty()) return false;
    corners = std::move(path.corners);
    KeepOffEdges(corners);
    next = corners.size() > 1 ? 1 : 0;
    lastPathLength_ = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) lastPathLength_ += glm::distance(corners[i - 1], corners[i]);
    return true;
  };
  if (!plan()) return finish({false, "no navmesh path from " + Where(fpc->transform().position()) + " to " + Where(target)});

  while (true) {
    fpc = Controller();
    if (!fpc) return finish({false, "the game took the player's controls during the walk", true});
    const Vector3 at = fpc->transform().position();
    const float left = Flat(at, target);
    if (left <= near) return finish({true, {}});
    // At the last corner a target up to 2 m beyond near still counts: with near 0.5, 2.4 m away is
    // a success and 2.6 m a failure.
    if (next + 1 >= corners.size() && Flat(at, corners.back()) < 0.3f) {
      // As close as the navmesh goes.
      if (left <= near + 2.0f) return finish({true, {}});
      return finish({false, "the navmesh ends " + std::to_string(left) + " m short of " + Where(target)});
    }
    if (stop && stop()) return finish({false, "stopped"});
    if (run_.realTime() > until) return finish({false, "out of time at " + Where(at) + " on the way to " + Where(target)});
    if (Flat(at, lastMoved) > 0.3f) {
      lastMoved = at;
      movedAt = run_.realTime();
    } else if (run_.realTime() - movedAt > 1.2) {
      // Held up by something the mesh does not know (an open door's leaf): step aside, then on.
      if (++stucks > 6 || !plan()) return finish({false, "stuck at " + Where(at) + " on the way to " + Where(target)});
      // stucks is not reset, so the seventh hold-up of the whole walk ends it. Sides alternate in
      // case the first is blocked too.
      sidestepFrames = 30;
      sidestepSign = stucks % 2 ? 1.0f : -1.0f;
      movedAt = run_.realTime();
    }
    while (next + 1 < corners.size() && Flat(at, corners[next]) < 0.35f) ++next;

    const Vector3 corner = corners[next];
    Vector3 direction{corner.x - at.x, 0, corner.z - at.z};
    const float length = std::hypot(direction.x, direction.z);
    if (length > 1e-4f) direction /= length;
    const Vector3 forward = fpc->transform().forward(), right = fpc->transform().right();
    // Projects the world direction on the player's right and forward: facing +z with the corner at
    // +x gives (1, 0), a pure sidestep until the view comes round.
    Vector2 axis{direction.x * right.x + direction.z * right.z, direction.x * forward.x + direction.z * forward.z};
    const float flatAxis = std::hypot(axis.x, axis.y);
    if (flatAxis > 1e-4f) axis /= flatAxis;
    // Slow down for the last steps so the walk ends where it should.
    const float remaining = next + 1 >= corners.size() ? Flat(at, corner) : 10.0f;
    // At 0.4 m from the end the stick is at half; below 0.28 m it is held at 0.35 so the player
    // still gets there.
    axis *= std::clamp(remaining / 0.8f, 0.35f, 1.0f);
    if (sidestepFrames > 0) {
      --sidestepFrames;
      // Walking straight ahead, (0, 1) becomes (0.9, -0.4): right and a little back, off the
      // obstacle. The other sign goes left.
      axis = Vector2{axis.y, -axis.x} * sidestepSign * 0.9f - axis * 0.4f;
    }
    run_.Move(axis);
    // Face the way it walks, at eye height, as a player does.
    TurnToward(Vector3{corner.x, EyePosition().y, corner.z} + direction * 2.0f, 6.0f);
    run_.Frame();
  }
}

}  // namespace tiptoe
