#pragma once
// The state machine both chasing enemies share: the distance bands that pick patrol, chase or
// catch, and the steps every enemy takes for a result (trigger, speed, the running sound) and for
// the patrol (waypoints in order, round again from the first). NeighbourAI and EnemyScript differ
// only in their numbers and their catch scenes, so the numbers live here as two tables.

#include <optional>
#include <vector>

#include "platform/math/types.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class Animator;
class FigurePose;
class GameObject;
class NavMeshAgent;
class Rigidbody;

// Patrolling = 0, Chasing = 1, Caught = 2, as every enemy's own enumeration numbers them.
enum class ChaseResult { Patrolling = 0, Chasing = 1, Caught = 2 };

struct ChaseNumbers {
  float patrolSpeed;
  float chaseSpeed;
  float waypointReach;  // a waypoint counts as reached at this distance or closer
};

// The neighbour: patrols beyond 5, catches under 1.5, chases from 1.5 up to 4, and between 4
// and 5 matches nothing: no result, so it keeps whatever it was doing.
inline constexpr ChaseNumbers kNeighbourNumbers{1.2f, 2.5f, 0.8f};
std::optional<ChaseResult> NeighbourResult(float distance);

// The doctor: catches at 2.6 or closer, chases under 8, patrols from 8 on.
inline constexpr ChaseNumbers kEnemyScriptNumbers{2.8f, 3.5f, 0.6f};
ChaseResult EnemyScriptResult(float distance);

// The distance an enemy measures to its target or a waypoint: straight-line, in three dimensions.
float ChaseDistance(const Vector3& from, const Vector3& to);

// What one frame's result does to the enemy: "walk"/"run" and the speed on every frame that gives
// the result, and the running sound started once when a chase begins and stopped once when it
// ends. `soundCheck` is true while the running sound is not playing.
void ApplyChaseResult(ChaseResult result, const ChaseNumbers& numbers, Animator* anim, NavMeshAgent* agent,
                      bool& soundCheck);

// The patrol step: advances `currentWaypoint` (wrapping) when the enemy is within `reach` of the
// current one, then heads the agent there. An empty route leaves the agent without a destination.
void PatrolStep(const std::vector<Ref<GameObject>>& waypoints, int& currentWaypoint, float reach,
                const Vector3& position, NavMeshAgent* agent);

// Heads the agent to the waypoint at `index`; nothing when the index is out of range or the
// waypoint is gone.
void HeadToWaypoint(const std::vector<Ref<GameObject>>& waypoints, int index, NavMeshAgent* agent);

// A chaser keeps its eyes on the player; otherwise it looks where it goes.
void LookWhileChasing(FigurePose* figure, bool chasing, GameObject* target);

// The enemies' repeating destination update: a chaser heads its agent for the target; any other
// state freezes its body where it stands.
void FollowOrHold(bool chasing, GameObject* target, NavMeshAgent* agent, Rigidbody* body);

// The death scene's camera takes over where the player's eyes (its first child) were, so a catch
// is seen from where it happened, then shows.
void ShowDeathCamera(GameObject* deathCamera, GameObject* player);

// Starts and stops the effect `Running` through the sound manager.
void PlayRunningSound();
void StopRunningSound();

}  // namespace tiptoe
