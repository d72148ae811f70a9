/*
 * Keeps an agent moving round its waypoints without any state machine: Start finds the components
 * on its own object, and Update hands the list and the current index to PatrolStep each frame.
 */
#include "ai/kid_running.h"

#include "ai/chase_rules.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

void KidRunning::Describe(TypeBuilder<KidRunning>& type) {
  type.Field("agent", &KidRunning::agent)
      .Field("enemy", &KidRunning::enemy)
      .Field("decisionDelay", &KidRunning::decisionDelay)
      .Field("waypoints", &KidRunning::waypoints)
      .Field("currentWaypoint", &KidRunning::currentWaypoint)
      .Field("anim", &KidRunning::anim)
      .Field("Check", &KidRunning::Check)
      .Field("soundCheck", &KidRunning::soundCheck);
}

void KidRunning::Start() {
  // These lookups replace whatever the three fields held before the first frame.
  anim = GetComponent<Animator>();
  enemy = GetComponent<Rigidbody>();
  agent = GetComponent<NavMeshAgent>();
}

void KidRunning::Update() {
  // At whatever speed its agent is set up with.
  PatrolStep(waypoints, currentWaypoint, 0.8f, transform().position(), agent.Get());
}

}  // namespace tiptoe
