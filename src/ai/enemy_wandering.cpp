/*
 * Patrols, chases and catches by distance bands of its own, sharing only the patrol, distance and
 * look helpers with the other enemies. Each Update picks the state from the distance to
 * objectToChase and then acts on it. The first catch clears chk and starts the Caught sequence,
 * which ends on the level-failed panel. A set chk1 overrides the chosen state at the end of the
 * frame.
 */
#include "ai/enemy_wandering.h"

#include "ai/chase_rules.h"
#include "level/current_level.h"
#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"
#include "ui/ui_calls.h"

namespace tiptoe {

void EnemyWandering::Describe(TypeBuilder<EnemyWandering>& type) {
  type.Field("agent", &EnemyWandering::agent)
      .Field("enemy", &EnemyWandering::enemy)
      .Field("decisionDelay", &EnemyWandering::decisionDelay)
      .Field("objectToChase", &EnemyWandering::objectToChase)
      .Field("waypoints", &EnemyWandering::waypoints)
      .Field("currentWaypoint", &EnemyWandering::currentWaypoint)
      .Field("chk", &EnemyWandering::chk)
      .Field("chk1", &EnemyWandering::chk1)
      .Field("currentState", &EnemyWandering::currentState);
}

void EnemyWandering::Awake() {
  // The first one to wake takes the place; later ones leave it alone while it is held.
  if (!instance) instance = this;
}

void EnemyWandering::Start() {
  enemy = GetComponent<Rigidbody>();
  agent = GetComponent<NavMeshAgent>();
  figure_ = gameObject()->GetComponentInChildren<FigurePose>(true);
  if (currentState == EnemyStates::Patrolling) HeadToWaypoint(waypoints, currentWaypoint, agent.Get());
}

void EnemyWandering::SetTrigger(const char* trigger) {
  // The animator sits on the agent's object.
  if (!agent) return;
  if (Animator* anim = agent->gameObject()->GetComponent<Animator>()) anim->SetTrigger(trigger);
}

void EnemyWandering::Update() {
  GameObject* target = objectToChase.Get();
  // Without a target the whole frame is skipped and the last state stays.
  if (!target) return;
  const Vector3 playerAt = target->transform().position();
  const float d = ChaseDistance(transform().position(), playerAt);
  if (d > 7) {
    currentState = EnemyStates::Patrolling;
    SetTrigger("Walk");
    if (agent) agent->speed = 2;
    PatrolStep(waypoints, currentWaypoint, 0.6f, transform().position(), agent.Get());
  } else {
    // Both limits belong to the chase: 7 and 2 exactly are Chasing, while 1.9 is Caught.
    currentState = d < 2 ? EnemyStates::Caught : EnemyStates::Chasing;
  }
  if (currentState == EnemyStates::Chasing) {
    SetTrigger("Run");
    if (agent) {
      agent->SetDestination(playerAt);
      agent->speed = 4;
    }
  }
  // The state can stay Caught for many frames, so chk lets the trigger and the sequence start only
  // once.
  if (currentState == EnemyStates::Caught && chk) {
    chk = false;
    SetTrigger("Caught");
    if (agent) agent->SetDestination(agent->transform().position());  // stops where it is
    StartSequence(Caught());
  }
  // Forces a chase at whatever distance. It comes after the catch test, so a catch in this frame
  // has already started its sequence.
  if (chk1) {
    currentState = EnemyStates::Chasing;
    SetTrigger("Run");
    if (agent) {
      agent->SetDestination(playerAt);
      agent->speed = 4;
    }
  }
  // Comes last so that the look follows the final state, including one forced by chk1.
  LookWhileChasing(figure_.Get(), currentState == EnemyStates::Chasing, target);
}

// Hides the HUD and the player and shows this object's first child in their place, then waits
// before ending the level.
Sequence EnemyWandering::Caught() {
  if (GameObject* hud = current_level::Hud()) hud->SetActive(false);
  GameObject* player = current_level::Player();
  if (!player) player = objectToChase.Get();
  if (player) player->SetActive(false);
  if (Transform* scene = transform().GetChild(0)) scene->gameObject()->SetActive(true);
  co_await WaitSeconds(8);
  // The player is gone and the HUD hidden: end the level here rather than leave the player
  // watching until the timer runs out.
  ui_calls::ShowLevelFailed();
}

}  // namespace tiptoe
