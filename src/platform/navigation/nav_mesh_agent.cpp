/*
 * Couples an object's transform to an AgentMotion, which holds the position on the mesh, the path
 * and the velocity. SetDestination, Warp and FixedStep first call Mesh(), which drops an outdated
 * attachment, attaches again where the object stands, and returns null when that fails. Results go
 * back through WriteTransform, which also records the position and transform version it wrote. The
 * next Mesh() compares against that record to tell a move by game code from the agent's own.
 * NavigationSystem drives FixedStep, then Nudge to keep agents apart.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/internal/agent_motion.h"
#include "platform/navigation/navigation_system.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe {
namespace {

// Game code moving the object by less than this is taken for our own write coming back.
constexpr float kTeleportThreshold = 1e-4f;
// Slower than this it keeps its heading rather than turn toward noise.
constexpr float kTurningSpeed = 0.05f;

NavigationSystem& Navigation() { return Engine::Current().System<NavigationSystem>(); }

// Brings an angle difference into -180 to 180 so the agent turns the short way: 350 becomes -10.
float WrapDegrees(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
  type.Field("speed", &NavMeshAgent::speed);
  type.Field("acceleration", &NavMeshAgent::acceleration);
  type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  type.Field("baseOffset", &NavMeshAgent::baseOffset);
  type.Field("updateRotation", &NavMeshAgent::updateRotation);
  type.Field("isStopped", &NavMeshAgent::isStopped);
  type.Operation("ResetPath", &NavMeshAgent::ResetPath);
}

NavMeshAgent::NavMeshAgent() : motion_(std::make_unique<AgentMotion>()) {}
// Defined here, where AgentMotion is a complete type, because the unique_ptr must be able to
// delete it.
NavMeshAgent::~NavMeshAgent() = default;

// Registers once in the agent's life: disabling does not unregister it, as the system passes over
// disabled agents, and a second entry would step it twice.
void NavMeshAgent::OnEnable() {
  if (registered_) return;
  Navigation().Register(*this);
  registered_ = true;
}

void NavMeshAgent::OnDisable() {
  motion_->ResetPath();
  motion_->Detach();
  // Forgets the last write, so a move made while disabled is not compared with it; the next Mesh()
  // attaches afresh anyway.
  written_ = false;
  Steer(false);
}

void NavMeshAgent::Steer(bool steering) {
  if (auto* body = GetComponent<Rigidbody>()) body->SetSteered(steering);
}

void NavMeshAgent::WarnOnce(const char* problem) {
  if (warned_) return;
  warned_ = true;
  Debug::LogWarning("NavMeshAgent '" + gameObject()->Path() + "' " + problem + "; it stays put");
}

// The order matters: both reasons to detach, a changed mesh and a moved object, are checked before
// the attach, so one call recovers from either. It can move the object, since attaching snaps it
// to the mesh.
const BakedNavMesh* NavMeshAgent::Mesh() {
  NavigationSystem& navigation = Navigation();
  const BakedNavMesh* mesh = navigation.mesh();
  // The attachment belongs to the mesh it was made on, so a new generation ends it even if the
  // object has not moved.
  if (meshGeneration_ != navigation.meshGeneration()) {
    meshGeneration_ = navigation.meshGeneration();
    motion_->Detach();
  }
  if (!mesh) {
    Steer(false);
    WarnOnce("has no navigation mesh to walk on");
    return nullptr;
  }
  // The version is the cheap test for any change to the transform; only when it differs does the
  // distance decide whether the object was really moved.
  if (written_ && transform().Version() != writtenVersion_) {
    if (glm::distance(transform().position(), writtenPosition_) > kTeleportThreshold) motion_->Detach();
    else writtenVersion_ = transform().Version();  // turned by game code: nothing to follow
  }
  if (!motion_->attached()) {
    // The mesh is searched at the agent's feet: an object at height 1 with a baseOffset of 1 looks
    // from height 0.
    if (!motion_->Attach(*mesh, transform().position() - kUp * baseOffset)) {
      Steer(false);
      WarnOnce("is not near the navigation mesh");
      return nullptr;
    }
    // Being attached again re-arms the warning, so losing the mesh later is reported once more.
    warned_ = false;
    WriteTransform();
  }
  Steer(true);  // every time: a Rigidbody may have been added since
  return mesh;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // Attaches if needed, so a destination can be set before the agent's first fixed step.
  const BakedNavMesh* mesh = Mesh();
  return mesh && motion_->SetDestination(*mesh, target);
}

void NavMeshAgent::ResetPath() { motion_->ResetPath(); }

bool NavMeshAgent::Warp(const Vector3& position) {
  const BakedNavMesh* mesh = Mesh();
  if (!mesh) return false;
  if (!motion_->Attach(*mesh, position - kUp * baseOffset)) return false;
  WriteTransform();
  return true;
}

void NavMeshAgent::FixedStep(float seconds) {
  const BakedNavMesh* mesh = Mesh();
  if (!mesh) return;
  const Vector3 before = motion_->position();
  motion_->Step(*mesh, {speed, acceleration, stoppingDistance, isStopped}, seconds);
  const Vector3 velocity = motion_->velocity();
  const bool turns = updateRotation && glm::length(velocity) > kTurningSpeed;
  if (turns) TurnToward(velocity, seconds);
  // An agent that neither turned nor moved leaves its transform untouched. After a turn the write
  // is needed even in place, to record the version that the rotation changed.
  if (turns || motion_->position() != before) WriteTransform();
}

void NavMeshAgent::TurnToward(const Vector3& velocity, float seconds) {
  const Vector3 forward = transform().forward();
  if (forward.x == 0 && forward.z == 0) return;  // facing straight up or down: no yaw to turn
  const float current = glm::degrees(std::atan2(forward.x, forward.z));
  const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
  // The most it may turn in this step: 120 degrees per second over 0.02 s gives 2.4 degrees. A
  // negative rate counts as 0, because std::clamp needs its lower bound not to exceed the upper.
  const float most = std::max(0.0f, angularSpeed) * seconds;
  const float turn = std::clamp(WrapDegrees(wanted - current), -most, most);
  // About the world's up, so any tilt the object has stays.
  transform().SetRotation(glm::angleAxis(glm::radians(turn), kUp) * transform().rotation());
}

void NavMeshAgent::WriteTransform() {
  transform().SetPosition(motion_->position() + kUp * baseOffset);
  // Read back rather than computed, so the record holds exactly what the transform will report;
  // the version is taken after the write for the same reason.
  writtenPosition_ = transform().position();
  writtenVersion_ = transform().Version();
  written_ = true;
}

std::optional<Vector3> NavMeshAgent::MeshPosition() const {
  if (!motion_->attached()) return std::nullopt;
  return motion_->position();
}

// Takes the mesh directly instead of through Mesh(), so a push never attaches an agent or warns;
// one that is off the mesh is left alone.
void NavMeshAgent::Nudge(const Vector3& offset) {
  const BakedNavMesh* mesh = Navigation().mesh();
  if (!mesh || !motion_->attached()) return;
  motion_->Nudge(*mesh, offset);
  WriteTransform();
}

Vector3 NavMeshAgent::destination() const { return motion_->destination(); }
bool NavMeshAgent::hasPath() const { return motion_->hasPath(); }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return motion_->pathStatus(); }
float NavMeshAgent::remainingDistance() const { return motion_->remainingDistance(); }
Vector3 NavMeshAgent::velocity() const { return motion_->velocity(); }
bool NavMeshAgent::isOnNavMesh() const { return motion_->attached(); }
int NavMeshAgent::replanCount() const { return motion_->replanCount(); }

}  // namespace tiptoe
