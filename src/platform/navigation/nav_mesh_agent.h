#pragma once
// Walks its object over the navigation mesh: give it a destination and it finds a path, steers
// along it with the speed, acceleration and turning rate set here, and halts at the stopping
// distance. It moves on the fixed step and writes its object's position (and yaw) each step.
//
// A destination off the mesh becomes the nearest mesh point; one that cannot be reached becomes
// the closest reachable point (pathStatus Partial). Setting the destination every frame is cheap:
// a full path search happens only when the target leaves the current path's end polygon, and at
// most every 10 fixed steps unless it jumps a metre or more.
//
// The agent owns its object's pose: a Rigidbody on the same object follows it (as if kinematic)
// while the agent is on the mesh. Disabling the agent (or deactivating its object) drops its path;
// enabled again, it stands where its object is, with no destination.
//
// If game code moves the object, the agent re-attaches to the mesh where the object now is and
// carries on to its destination (it watches its own transform: moving a parent goes unnoticed).
// Without a mesh (or far from it) the agent stays put and warns once.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/types.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/objects/component.h"

namespace tiptoe {

class AgentMotion;
class BakedNavMesh;

class NavMeshAgent : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshAgent";
  static void Describe(TypeBuilder<NavMeshAgent>& type);

  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;             // metres per second, at most
  float acceleration = 8.0f;      // metres per second², speeding up and braking
  float angularSpeed = 120.0f;    // degrees per second the object turns toward where it goes
  float stoppingDistance = 0.0f;  // metres short of the destination where it halts
  float baseOffset = 0.0f;        // metres from the mesh surface up to the object's position
  bool updateRotation = true;     // turn the object's yaw to face its motion
  bool isStopped = false;         // brakes to a halt, keeping the path, while true

  // Sets the destination (moved onto the mesh) and plans to it at once; pathPending stays false.
  // False, leaving the current path as it was, when there is no mesh, the agent cannot be put on
  // it, or the target is more than 5 m from it; false too when no path leads anywhere near it.
  bool SetDestination(const Vector3& target);
  // Forgets the destination; the agent brakes to a halt where it is.
  void ResetPath();
  // Moves the agent and its object to the mesh point nearest `position` (within 2 m), keeping
  // its destination. False, with nothing moved, when no mesh point is near.
  bool Warp(const Vector3& position);

  // The destination on the mesh (the last one set, even when only partly reachable).
  Vector3 destination() const;
  bool hasPath() const;
  bool pathPending() const { return false; }
  NavMeshPathStatus pathStatus() const;
  // Metres along the path to its end; 0 without a path.
  float remainingDistance() const;
  // Metres per second over the ground, as achieved on the last step.
  Vector3 velocity() const;
  bool isOnNavMesh() const;
  // How many full path searches it has made: chasing should keep this far below the frame count.
  int replanCount() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  void FixedStep(float seconds);
  // Where it stands on the mesh, for keeping agents apart; nullopt while off it.
  std::optional<Vector3> MeshPosition() const;
  void Nudge(const Vector3& offset);
  // The mesh, with the agent attached to it where its object stands; nullptr (warned once) when
  // it cannot be.
  const BakedNavMesh* Mesh();
  void TurnToward(const Vector3& velocity, float seconds);
  void WriteTransform();
  void WarnOnce(const char* problem);
  // Hands the object's Rigidbody (if any) to the agent or back to the simulation.
  void Steer(bool steering);

  std::unique_ptr<AgentMotion> motion_;
  std::uint64_t meshGeneration_ = 0;
  std::uint64_t writtenVersion_ = 0;
  Vector3 writtenPosition_{0};
  bool written_ = false, warned_ = false, registered_ = false;
};

}  // namespace tiptoe
