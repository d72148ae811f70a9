#include "platform/navigation/internal/agent_motion.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

namespace tiptoe {
namespace {

const Vector3 kAttachSearch{2.0f, 2.0f, 2.0f};
const Vector3 kDestinationSearch{5.0f, 5.0f, 5.0f};
// Corners looked at per step: enough to measure the path left across a house in most cases;
// beyond them the rest is measured as the crow flies.
constexpr int kCorners = 16;
// Closer than this to the stopping point counts as arrived.
constexpr float kArrived = 1e-3f;

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}

Vector3 Point(const float* xyz) { return {xyz[0], xyz[1], xyz[2]}; }

}  // namespace

AgentMotion::AgentMotion() : corridor_(std::make_unique<dtPathCorridor>()) {
  corridor_->init(BakedNavMesh::kMaxPathPolygons);
}

AgentMotion::~AgentMotion() = default;

bool AgentMotion::Attach(const BakedNavMesh& mesh, const Vector3& position) {
  const std::optional<NavPoint> at = mesh.Nearest(position, kAttachSearch);
  if (!at) return false;
  attached_ = true;
  position_ = at->position;
  velocity_ = Vector3(0);
  speed_ = 0;
  corridor_->reset(at->polygon, &position_.x);
  hasPath_ = false;
  if (wantsPath_) {
    // The old destination polygon belongs to this mesh only if it was found on it.
    if (const std::optional<NavPoint> target = mesh.Nearest(wanted_.position, kDestinationSearch)) {
      wanted_ = *target;
      Replan(mesh);
    }
  }
  return true;
}

void AgentMotion::Detach() {
  attached_ = false;
  hasPath_ = false;
  velocity_ = Vector3(0);
  speed_ = 0;
  corridor_->reset(0, &position_.x);
}

bool AgentMotion::SetDestination(const BakedNavMesh& mesh, const Vector3& target) {
  if (!attached_) return false;
  const std::optional<NavPoint> found = mesh.Nearest(target, kDestinationSearch);
  if (!found) return false;
  const bool unchanged = hasPath_ && found->polygon == wanted_.polygon &&
                         glm::distance(found->position, wanted_.position) < kArrived;
  wanted_ = *found;
  wantsPath_ = true;
  if (unchanged) return true;
  const Vector3 corridorEnd = Point(corridor_->getTarget());
  if (hasPath_ && wanted_.polygon == corridor_->getLastPoly()) {
    // Still within the end polygon: the end just moves there.
    corridor_->moveTargetPosition(&wanted_.position.x, &mesh.Query(), &mesh.Filter());
    status_ = NavMeshPathStatus::Complete;
    replanDue_ = false;
    remaining_ = FindCorners(mesh).remaining;
  } else if (!hasPath_ || stepsSincePlan_ >= kReplanSteps || glm::distance(corridorEnd, wanted_.position) > kFarJump) {
    Replan(mesh);
  } else {
    // Follows along the surface for now; the search comes when the interval is up.
    corridor_->moveTargetPosition(&wanted_.position.x, &mesh.Query(), &mesh.Filter());
    replanDue_ = true;
    remaining_ = FindCorners(mesh).remaining;
  }
  return hasPath_;
}

void AgentMotion::ResetPath() {
  wantsPath_ = hasPath_ = replanDue_ = false;
  status_ = NavMeshPathStatus::Invalid;
  remaining_ = 0;
  if (attached_) corridor_->reset(corridor_->getFirstPoly(), &position_.x);
}

void AgentMotion::Replan(const BakedNavMesh& mesh) {
  ++replans_;
  stepsSincePlan_ = 0;
  replanDue_ = false;
  const NavCorridorPlan plan = mesh.PlanCorridor({corridor_->getFirstPoly(), position_}, wanted_);
  hasPath_ = plan.status != NavMeshPathStatus::Invalid;
  status_ = plan.status;
  if (!hasPath_) {
    corridor_->reset(corridor_->getFirstPoly(), &position_.x);
    return;
  }
  corridor_->setCorridor(&plan.end.x, plan.polygons.data(), static_cast<int>(plan.polygons.size()));
  remaining_ = FindCorners(mesh).remaining;
}

void AgentMotion::Nudge(const BakedNavMesh& mesh, const Vector3& offset) {
  if (!attached_) return;
  const Vector3 goal = position_ + Flat(offset);
  if (corridor_->movePosition(&goal.x, &mesh.Query(), &mesh.Filter())) position_ = Point(corridor_->getPos());
}

AgentMotion::Corners AgentMotion::FindCorners(const BakedNavMesh& mesh) {
  Corners result;
  const Vector3 end = Point(corridor_->getTarget());
  result.next = end;
  if (!hasPath_) return result;
  Vector3 points[kCorners];
  unsigned char flags[kCorners];
  dtPolyRef polygons[kCorners];
  const int count = corridor_->findCorners(&points[0].x, flags, polygons, kCorners, &mesh.Query(), &mesh.Filter());
  Vector3 from = position_;
  for (int i = 0; i < count; ++i) {
    result.remaining += glm::distance(from, points[i]);
    from = points[i];
  }
  const bool reachesEnd = count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END);
  if (!reachesEnd) result.remaining += glm::distance(from, end);
  if (count > 0) result.next = points[0];
  return result;
}

void AgentMotion::Step(const BakedNavMesh& mesh, const AgentDrive& drive, float seconds) {
  if (!attached_ || seconds <= 0) return;
  ++stepsSincePlan_;
  // The slid corridor reaches the target but may wind the long way round: search afresh.
  if (replanDue_ && stepsSincePlan_ >= kReplanSteps) Replan(mesh);

  const Corners corners = FindCorners(mesh);
  remaining_ = corners.remaining;
  const float allowed = std::max(0.0f, remaining_ - drive.stoppingDistance);
  const bool follow = hasPath_ && !drive.stopped && allowed > kArrived;
  const float acceleration = std::max(0.0f, drive.acceleration);
  // Brakes so that it comes to rest exactly at the stopping point.
  const float wanted = follow ? std::min(std::max(0.0f, drive.speed), std::sqrt(2 * acceleration * allowed)) : 0.0f;
  const float change = acceleration * seconds;
  speed_ = speed_ < wanted ? std::min(wanted, speed_ + change) : std::max(wanted, speed_ - change);
  if (hasPath_ && !drive.stopped && allowed <= kArrived) speed_ = 0;  // arrived

  const float distance = follow ? std::min(speed_ * seconds, allowed) : speed_ * seconds;
  const Vector3 before = position_;
  if (distance > 1e-6f) Advance(mesh, corners, distance, follow);
  velocity_ = Flat(position_ - before) / seconds;
  if (follow) remaining_ = std::max(0.0f, remaining_ - glm::length(velocity_) * seconds);
}

void AgentMotion::Advance(const BakedNavMesh& mesh, Corners corners, float distance, bool followPath) {
  // A step rounds a corner or two at most; the cap only guards against a corridor going nowhere.
  for (int leg = 0; leg < 4 && distance > 1e-6f; ++leg) {
    float length = distance;
    if (followPath) {
      const Vector3 toNext = Flat(corners.next - position_);
      length = glm::length(toNext);
      if (length < 1e-5f) break;
      heading_ = toNext / length;
    }
    const float move = std::min(distance, length);
    const Vector3 goal = position_ + heading_ * move;
    if (!corridor_->movePosition(&goal.x, &mesh.Query(), &mesh.Filter())) break;
    position_ = Point(corridor_->getPos());
    distance -= move;
    if (!followPath || distance <= 1e-6f) break;
    corners = FindCorners(mesh);
  }
}

}  // namespace tiptoe
