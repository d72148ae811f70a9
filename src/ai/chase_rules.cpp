/*
 * Turns a distance into a chase state and applies that state's effects to an enemy. A caller
 * measures with ChaseDistance, maps the distance through its own result function, passes the
 * result to ApplyChaseResult and, when patrolling, goes on to PatrolStep. The functions keep no
 * state of their own: the waypoint index and the sound flag belong to the caller and are changed
 * through references, so the same variables must come back each frame.
 */
#include "ai/chase_rules.h"

#include "audio/effect_clips.h"
#include "platform/animation/animator.h"
#include "platform/animation/figure_pose.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe {

std::optional<ChaseResult> NeighbourResult(float distance) {
  // Tested in this order: patrol, catch, chase; 4…5 matches none and keeps the state.
  if (distance > 5) return ChaseResult::Patrolling;
  if (distance < 1.5f) return ChaseResult::Caught;
  // Has to follow the catch test, because a distance of 1.2 is under 4 as well.
  if (distance < 4) return ChaseResult::Chasing;
  return std::nullopt;
}

ChaseResult EnemyScriptResult(float distance) {
  // Tested in this order: catch, chase, and patrol for whatever remains.
  if (distance <= 2.6f) return ChaseResult::Caught;
  if (distance < 8) return ChaseResult::Chasing;
  return ChaseResult::Patrolling;
}

float ChaseDistance(const Vector3& from, const Vector3& to) { return glm::distance(from, to); }

void ApplyChaseResult(ChaseResult result, const ChaseNumbers& numbers, Animator* anim, NavMeshAgent* agent,
                      bool& soundCheck) {
  // Triggers and speed are set again on every call, but the sound changes only when the flag
  // flips. Starting from true, the results Chasing, Chasing, Patrolling give one start, nothing,
  // then one stop.
  switch (result) {
    case ChaseResult::Patrolling:
      if (anim) anim->SetTrigger("walk");
      if (agent) agent->speed = numbers.patrolSpeed;
      if (!soundCheck) {
        soundCheck = true;
        StopRunningSound();
      }
      break;
    // Sets neither trigger nor speed; the catch scene is left to the caller.
    case ChaseResult::Caught:
      if (!soundCheck) {
        soundCheck = true;
        StopRunningSound();
      }
      break;
    case ChaseResult::Chasing:
      if (anim) anim->SetTrigger("run");
      if (agent) agent->speed = numbers.chaseSpeed;
      if (soundCheck) {
        soundCheck = false;
        PlayRunningSound();
      }
      break;
  }
}

void HeadToWaypoint(const std::vector<Ref<GameObject>>& waypoints, int index, NavMeshAgent* agent) {
  // The negative test must come before the cast below, which would turn -1 into a huge index.
  if (!agent || index < 0 || index >= static_cast<int>(waypoints.size())) return;
  if (GameObject* point = waypoints[static_cast<std::size_t>(index)].Get())
    agent->SetDestination(point->transform().position());
}

void PatrolStep(const std::vector<Ref<GameObject>>& waypoints, int& currentWaypoint, float reach,
                const Vector3& position, NavMeshAgent* agent) {
  // An empty route means standing still rather than walking to nowhere.
  if (waypoints.empty()) return;
  const int count = static_cast<int>(waypoints.size());
  // An index outside the route, such as 5 on a route of three, restarts at the first waypoint and
  // keeps the access below in range.
  if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;
  if (GameObject* point = waypoints[static_cast<std::size_t>(currentWaypoint)].Get()) {
    // With three waypoints, reaching number 2 gives (2 + 1) % 3 = 0, the first again.
    if (ChaseDistance(position, point->transform().position()) <= reach) currentWaypoint = (currentWaypoint + 1) % count;
  }
  // Runs after the advance, so a new waypoint becomes the destination in the same call.
  HeadToWaypoint(waypoints, currentWaypoint, agent);
}

void LookWhileChasing(FigurePose* figure, bool chasing, GameObject* target) {
  if (figure) figure->lookTarget = chasing ? target : nullptr;
}

void FollowOrHold(bool chasing, GameObject* target, NavMeshAgent* agent, Rigidbody* body) {
  if (chasing) {
    if (target && agent) agent->SetDestination(target->transform().position());
  } else if (body) {
    body->constraints = RigidbodyConstraints::FreezeAll;
  }
}

void PlayRunningSound() { effect_clips::Play(&AudioClipsSource::Running); }
void StopRunningSound() { effect_clips::Stop(&AudioClipsSource::Running); }

void ShowDeathCamera(GameObject* deathCamera, GameObject* player) {
  if (!deathCamera) return;
  // Without a player or a first child the camera keeps its own place and is still shown.
  if (Transform* eyes = player ? player->transform().GetChild(0) : nullptr) {
    deathCamera->transform().SetPosition(eyes->position());
    deathCamera->transform().SetRotation(eyes->rotation());
  }
  deathCamera->SetActive(true);
}

}  // namespace tiptoe
