#pragma once
// How one agent moves over the mesh: its place and polygon corridor, the replanning rule, and
// steering with acceleration, braking and arrival. NavMeshAgent wraps it for game code.
//
// It follows the straightened path exactly, turning at its corners on the spot; speed builds up
// and falls off with the acceleration, reaching zero at the stopping point.
//
// Replanning (a full path search) happens at once when the destination is set while the agent
// has no path or when it jumps more than kFarJump metres. A destination that leaves the end
// polygon of the corridor is searched for once kReplanSteps fixed steps have passed since the
// last search (at once if they have); until then the corridor's end slides along the surface to
// it. A destination that stays within the end polygon only moves the end. So a chaser can set its
// destination every frame for the price of a short local move.

#include <memory>

#include "platform/math/types.h"
#include "platform/navigation/internal/baked_nav_mesh.h"
#include "platform/navigation/nav_mesh_path.h"

class dtPathCorridor;

namespace tiptoe {

struct AgentDrive {
  float speed = 0;             // metres per second
  float acceleration = 0;      // metres per second², for speeding up and braking alike
  float stoppingDistance = 0;  // metres short of the end where it halts
  bool stopped = false;        // brakes to a halt and holds the path
};

class AgentMotion {
 public:
  static constexpr int kReplanSteps = 10;
  static constexpr float kFarJump = 1.0f;

  AgentMotion();
  ~AgentMotion();
  AgentMotion(const AgentMotion&) = delete;
  AgentMotion& operator=(const AgentMotion&) = delete;

  // Puts the agent on the mesh point nearest `position` (within a couple of metres) at rest, and
  // searches again for its destination if it had one. False, with nothing changed, when no mesh
  // point is near.
  bool Attach(const BakedNavMesh& mesh, const Vector3& position);
  // Forgets the mesh (it is being replaced): off the mesh, keeping the destination to search for
  // once attached again.
  void Detach();
  bool attached() const { return attached_; }

  // Heads for the mesh point nearest `target` (within 5 m). False, with nothing changed, when the
  // agent is off the mesh or the target is nowhere near it; false too when no path leads anywhere
  // near it (the agent then has no path).
  bool SetDestination(const BakedNavMesh& mesh, const Vector3& target);
  void ResetPath();
  // Slides the agent by `offset` (its level part) along the surface, keeping its path; walls and
  // mesh edges stop it. Nothing when it is off the mesh.
  void Nudge(const BakedNavMesh& mesh, const Vector3& offset);
  void Step(const BakedNavMesh& mesh, const AgentDrive& drive, float seconds);

  Vector3 position() const { return position_; }
  Vector3 velocity() const { return velocity_; }
  Vector3 destination() const { return wanted_.position; }
  bool hasPath() const { return hasPath_; }
  NavMeshPathStatus pathStatus() const { return hasPath_ ? status_ : NavMeshPathStatus::Invalid; }
  float remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
  int replanCount() const { return replans_; }

 private:
  void Replan(const BakedNavMesh& mesh);
  // Steering target and the path length left, from the corridor's corners.
  struct Corners {
    Vector3 next{0};  // the next corner, or the end
    float remaining = 0;
  };
  Corners FindCorners(const BakedNavMesh& mesh);
  // Moves up to `distance` metres along the path, turning at its corners; without a path (or
  // when told to stop) it coasts along its last heading instead.
  void Advance(const BakedNavMesh& mesh, Corners corners, float distance, bool followPath);

  std::unique_ptr<dtPathCorridor> corridor_;
  NavPoint wanted_;
  Vector3 position_{0}, velocity_{0};
  Vector3 heading_{0, 0, 1};  // level and of unit length
  float speed_ = 0;           // along the path; the velocity is what the surface allowed of it
  NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
  float remaining_ = 0;
  int replans_ = 0;
  int stepsSincePlan_ = 0;
  bool attached_ = false, hasPath_ = false, wantsPath_ = false, replanDue_ = false;
};

}  // namespace tiptoe
