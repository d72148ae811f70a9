#include "testing/player_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/input/first_person_controller.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"
#include "player/open_respective_door.h"
#include "testing/game_run.h"
#include "testing/ui_hands.h"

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

// A door's leaf stands out from its jamb when open and across the way when shut, and the mesh
// knows neither: the walk goes through each doorway square on, from a point before it on its
// middle line to one after it, so the body keeps off the leaf.
void ThroughDoorwaysSquareOn(std::vector<Vector3>& corners) {
  constexpr float kApproach = 0.9f;
  for (const Doorway& d : Doorways()) {
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
      if (!d.Crossing(corners[k], corners[k + 1])) continue;
      const Vector3 from = corners.front(), to = corners.back();
      auto nearTheWay = [&](Vector3 p) { return std::fabs(d.Off(p)) < kApproach && std::fabs(d.Along(p)) < d.halfWidth + 0.5f; };
      std::vector<Vector3> out;
      for (std::size_t i = 0; i <= k; ++i)
        if (i == 0 || !nearTheWay(corners[i])) out.push_back(corners[i]);
      // Square on as far out as the walk's own ends allow.
      out.push_back(d.Before(from, std::min(kApproach, std::fabs(d.Off(from)))));
      out.push_back(d.Before(to, std::min(kApproach, std::fabs(d.Off(to)))));
      for (std::size_t i = k + 1; i < corners.size(); ++i)
        if (i + 1 == corners.size() || !nearTheWay(corners[i])) out.push_back(corners[i]);
      corners = std::move(out);
      break;
    }
  }
}

// Held up at a shut door the way goes through: presses its open button, as a player would, and
// waits for the leaf to swing. False when no such door offers its button.
bool OpenTheDoorAhead(GameRun& run, Vector3 at, const std::vector<Vector3>& corners, std::size_t next) {
  for (const Doorway& d : Doorways()) {
    GameObject* button = d.door->DoorOpenButton.Get();
    if (!d.door->enabled() || !button || !button->activeInHierarchy()) continue;
    bool ahead = false;
    Vector3 from = at;
    for (std::size_t i = next; i < corners.size() && !ahead; from = corners[i++]) ahead = d.Crossing(from, corners[i]).has_value();
    if (!ahead || !ClickObject(run, *button).empty()) continue;
    run.Move({0, 0});
    RunUntil(run, [] { return false; }, 1.6);
    return true;
  }
  return false;
}

}  // namespace

std::optional<float> Doorway::Crossing(Vector3 a, Vector3 b) const {
  // A point right on the wall's line counts as past it, so a path turning there crosses once.
  const float sa = Off(a), sb = Off(b);
  if ((sa < 0) == (sb < 0) || sa == sb) return std::nullopt;
  const float u = sa / (sa - sb);
  if (std::fabs(Along(a + (b - a) * u)) > halfWidth) return std::nullopt;
  return u;
}

Vector3 Doorway::Before(Vector3 p, float distance) const {
  const float side = Off(p) < 0 ? -1.0f : 1.0f;
  return alongX ? Vector3{middle.x, p.y, middle.z + side * distance} : Vector3{middle.x + side * distance, p.y, middle.z};
}

std::vector<Doorway> Doorways() {
  std::vector<Doorway> doorways;
  for (OpenRespectiveDoor* door : Object::FindObjectsOfType<OpenRespectiveDoor>()) {
    const Vector3 half = door->transform().localScale() * 0.5f;
    Doorway d;
    d.door = door;
    d.middle = door->transform().position();
    d.alongX = half.z > half.x;
    d.halfWidth = d.alongX ? half.x : half.z;
    doorways.push_back(d);
  }
  return doorways;
}

FirstPersonController* PlayerPilot::Controller() {
  // Asked many times a frame, and a scan casts every component: the one found last answers while
  // it can still be found.
  static Ref<FirstPersonController> last;
  if (FirstPersonController* fpc = last.Get(); fpc && IsFindable(*fpc, false)) return fpc;
  FirstPersonController* found = Object::FindObjectOfType<FirstPersonController>();
  last = found;
  return found;
}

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
      if (auto onMesh = NavMesh::SamplePosition(target, 4.0f))
        path = NavMesh::CalculatePath(Controller()->transform().position(), *onMesh);
    }
    if (path.status == NavMeshPathStatus::Invalid || path.corners.empty()) return false;
    corners = std::move(path.corners);
    KeepOffEdges(corners);
    ThroughDoorwaysSquareOn(corners);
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
    } else if (run_.realTime() - movedAt > 1.2 && OpenTheDoorAhead(run_, at, corners, next)) {
      movedAt = run_.realTime();
      continue;
    } else if (run_.realTime() - movedAt > 1.2) {
      // Held up by something the mesh does not know (an open door's leaf): step aside, then on.
      if (++stucks > 6 || !plan()) return finish({false, "stuck at " + Where(at) + " on the way to " + Where(target)});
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
    Vector2 axis{direction.x * right.x + direction.z * right.z, direction.x * forward.x + direction.z * forward.z};
    const float flatAxis = std::hypot(axis.x, axis.y);
    if (flatAxis > 1e-4f) axis /= flatAxis;
    // Slow down for the last steps so the walk ends where it should.
    const float remaining = next + 1 >= corners.size() ? Flat(at, corner) : 10.0f;
    axis *= std::clamp(remaining / 0.8f, 0.35f, 1.0f);
    if (sidestepFrames > 0) {
      --sidestepFrames;
      axis = Vector2{axis.y, -axis.x} * sidestepSign * 0.9f - axis * 0.4f;
    }
    run_.Move(axis);
    // Face the way it walks, at eye height, as a player does.
    TurnToward(Vector3{corner.x, EyePosition().y, corner.z} + direction * 2.0f, 6.0f);
    run_.Frame();
  }
}

}  // namespace tiptoe
