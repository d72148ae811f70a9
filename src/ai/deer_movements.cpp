/*
 * Walks its object round a list of waypoints, using the patrol helpers of the chasing enemies.
 * Start finds the components and sets the first destination; each Update then hands over to
 * PatrolStep, which moves currentWaypoint on.
 */
#include "ai/deer_movements.h"

#include "ai/chase_rules.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

void deerMOvements::Describe(TypeBuilder<deerMOvements>& type) {
  type.Field("agent", &deerMOvements::agent)
      .Field("enemy", &deerMOvements::enemy)
      .Field("decisionDelay", &deerMOvements::decisionDelay)
      .Field("waypoints", &deerMOvements::waypoints)
      .Field("currentWaypoint", &deerMOvements::currentWaypoint)
      .Field("anim", &deerMOvements::anim)
      .Field("Check", &deerMOvements::Check)
      .Field("soundCheck", &deerMOvements::soundCheck)
      .Field("currentState", &deerMOvements::currentState);
}

void deerMOvements::Start() {
  // These lookups replace whatever the scene set in the three described fields.
  anim = GetComponent<Animator>();
  enemy = GetComponent<Rigidbody>();
  agent = GetComponent<NavMeshAgent>();
  if (currentState == EnemyStates::Patrolling) HeadToWaypoint(waypoints, currentWaypoint, agent.Get());
}

void deerMOvements::Update() {
  currentState = EnemyStates::Patrolling;
  // Set every frame, so a speed given to the agent elsewhere does not last.
  if (agent) agent->speed = 2.8f;
  PatrolStep(waypoints, currentWaypoint, 0.6f, transform().position(), agent.Get());
}

}  // namespace tiptoe
