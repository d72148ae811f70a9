/*
 * Start sends the agent to the first waypoint, and Update sends it on to the following one
 * whenever it has come close enough.
 */
#include "sandbox/waypoint_patrol.h"

#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

void WaypointPatrol::Describe(TypeBuilder<WaypointPatrol>& type) {
  type.Field("waypoints", &WaypointPatrol::waypoints).Field("arriveDistance", &WaypointPatrol::arriveDistance);
}

void WaypointPatrol::Start() {
  agent_ = GetComponent<NavMeshAgent>();
  if (!agent_ || waypoints.empty()) {
    Debug::LogWarning("WaypointPatrol on '" + gameObject()->Path() + "' needs a NavMeshAgent and waypoints");
    // Disabling also keeps Update from taking a remainder by zero when the list is empty.
    SetEnabled(false);
    return;
  }
  Head(0);
}

void WaypointPatrol::Update() {
  if (!agent_ || !agent_->hasPath() || agent_->remainingDistance() > arriveDistance) return;
  // Wraps at the end of the list: with 3 waypoints, leaving index 2 gives (2 + 1) % 3 = 0, which
  // counts as a finished round.
  const std::size_t following = (next_ + 1) % waypoints.size();
  if (following == 0) {
    ++loops_;
    Debug::Log("'" + gameObject()->name() + "' finished patrol round " + std::to_string(loops_));
  }
  Head(following);
}

void WaypointPatrol::Head(std::size_t index) {
  next_ = index;
  if (GameObject* point = waypoints[index].Get()) agent_->SetDestination(point->transform().position());
}

}  // namespace tiptoe
