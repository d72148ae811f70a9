/*
 * Gathers the enemies that can catch the player into one common form and predicts where a
 * patrolling one will be. ActiveThreats reads position, route and state from three enemy types and
 * adds the distances and speeds that belong to each. RoundAhead lays such a route out as a line of
 * points with running distances, and At reads a position off it. PathMemo can be passed in to
 * spare repeated navmesh searches while the mesh stays the same.
 */
#include "testing/threats.h"

#include <algorithm>
#include <bit>

#include "ai/chase_rules.h"
#include "ai/enemy_script.h"
#include "ai/enemy_wandering.h"
#include "ai/neighbour_ai.h"
#include "platform/frame/engine.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_system.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"

namespace tiptoe {
namespace {

// The distance bands of each catcher (see chase_rules.h and the enemies' own headers).
constexpr float kDoctorChase = 8.0f, kDoctorCatch = 2.6f;
constexpr float kNeighbourChase = 5.0f, kNeighbourCatch = 1.5f;
constexpr float kWandererChase = 7.0f, kWandererCatch = 2.0f;
constexpr float kWandererPatrolSpeed = 2.0f, kWandererReach = 0.6f;

// Works for any enemy type with waypoints, currentWaypoint and currentState; the distances and
// speeds come from the caller.
template <class T>
Threat Describe(T& enemy, const char* kind, float chase, float caught, float speed, float reach) {
  Threat t;
  t.object = enemy.gameObject();
  t.name = t.object->name();
  t.kind = kind;
  t.position = enemy.transform().position();
  for (const Ref<GameObject>& w : enemy.waypoints)
    if (w) t.route.push_back(w->transform().position());
  t.chaseRadius = chase;
  t.catchRadius = caught;
  t.patrolSpeed = speed;
  t.waypointReach = reach;
  t.heading = enemy.currentWaypoint;
  // The plain cast relies on each enemy's own state enum following the numbering given for
  // Threat::state.
  t.state = static_cast<int>(enemy.currentState);
  return t;
}

}  // namespace

// Compares handles rather than addresses, since a new component may be given the address of a
// destroyed one. With a and b seen, a list of a, b, c differs in size, so `seen` is refilled and
// the caller told to rebuild.
bool SameComponentsAsBefore(const std::vector<Component*>& all, std::vector<HandleId>& seen) {
  bool same = all.size() == seen.size();
  for (std::size_t i = 0; same && i < all.size(); ++i) same = all[i]->Handle() == seen[i];
  if (same) return true;
  seen.clear();
  for (const Component* c : all) seen.push_back(c->Handle());
  return false;
}

std::vector<Threat> ActiveThreats() {
  std::vector<Threat> threats;
  // Objects that are inactive are already left out here; the loops below also drop enemies whose
  // component is disabled.
  const auto [doctors, neighbours, wanderers] = FindObjectsOfTypesKept<EnemyScript, NeighbourAI, EnemyWandering>();
  for (EnemyScript* e : doctors) {
    if (!e->enabled()) continue;
    Threat t = Describe(*e, "EnemyScript", kDoctorChase, kDoctorCatch, kEnemyScriptNumbers.patrolSpeed,
                        kEnemyScriptNumbers.waypointReach);
    t.knockedOut = e->knockedOut();
    threats.push_back(t);
  }
  for (NeighbourAI* e : neighbours)
    if (e->enabled()) threats.push_back(Describe(*e, "NeighbourAI", kNeighbourChase, kNeighbourCatch, kNeighbourNumbers.patrolSpeed,
                                kNeighbourNumbers.waypointReach));
  for (EnemyWandering* e : wanderers)
    if (e->enabled()) threats.push_back(Describe(*e, "EnemyWandering", kWandererChase, kWandererCatch, kWandererPatrolSpeed, kWandererReach));
  return threats;
}

NavMeshPath PathMemo::Path(Vector3 from, Vector3 to) {
  // Without an engine there is no mesh generation to check kept paths against, so nothing is kept.
  if (!Engine::Exists()) return NavMesh::CalculatePath(from, to);
  constexpr std::size_t kMostKept = 50000;  // a long run's worth; past it, start afresh
  const std::uint64_t generation = Engine::Current().System<NavigationSystem>().meshGeneration();
  // A path holds only for the mesh it was found on, so a new generation empties the whole store,
  // as does growing past the limit.
  if (generation != generation_ || paths_.size() > kMostKept) {
    paths_.clear();
    generation_ = generation;
  }
  // Keys on the bits of the floats, so only exactly equal ends share a path, and the map gets a
  // strict order even for values that do not compare as floats.
  const std::array<std::uint32_t, 6> key{std::bit_cast<std::uint32_t>(from.x), std::bit_cast<std::uint32_t>(from.y),
                                         std::bit_cast<std::uint32_t>(from.z), std::bit_cast<std::uint32_t>(to.x),
                                         std::bit_cast<std::uint32_t>(to.y),   std::bit_cast<std::uint32_t>(to.z)};
  auto kept = paths_.find(key);
  if (kept == paths_.end()) kept = paths_.emplace(key, NavMesh::CalculatePath(from, to)).first;
  return kept->second;
}

// points_ and distance_ grow together, one distance for each point, and the distances never
// decrease; At depends on both.
RoundAhead::RoundAhead(const Threat& threat, double seconds, PathMemo* paths) : speed_(threat.patrolSpeed) {
  points_.push_back(threat.position);
  distance_.push_back(0);
  const std::size_t n = threat.route.size();
  if (n == 0 || speed_ <= 0) return;
  // One metre more than the walk needs: 10 s at 2 m/s lays out at least 21 m, unless the round
  // ends sooner.
  const float wanted = static_cast<float>(seconds) * speed_ + 1.0f;
  // Brings the heading into range: 5 on a route of three becomes 2, and a negative one starts at
  // 0.
  std::size_t next = static_cast<std::size_t>(std::max(threat.heading, 0)) % n;
  // Each leg as the agent walks it; a round whose legs lead nowhere keeps it where it is.
  for (int legs = 0; distance_.back() < wanted && legs < 64; ++legs, next = (next + 1) % n) {
    NavMeshPath leg = paths ? paths->Path(points_.back(), threat.route[next]) : NavMesh::CalculatePath(points_.back(), threat.route[next]);
    // With no path found, the leg is taken as a straight line, so the round still goes on to the
    // next waypoint.
    if (leg.corners.empty()) leg.corners = {points_.back(), threat.route[next]};
    // Starts at 1 because the first corner is the leg's own start, already the last point stored.
    for (std::size_t i = 1; i < leg.corners.size(); ++i) {
      distance_.push_back(distance_.back() + glm::distance(points_.back(), leg.corners[i]));
      points_.push_back(leg.corners[i]);
    }
    if (n == 1) break;  // one waypoint: it walks there and stays
  }
}

// With distances 0, 4 and 10 and a speed of 2, three seconds give 6 m along: the first distance
// beyond that is 10, so the answer lies (6 - 4) / 6, a third of the way, from the second point to
// the third.
Vector3 RoundAhead::At(double seconds, float speedFactor) const {
  const float along = static_cast<float>(seconds) * speed_ * speedFactor;
  if (points_.size() == 1 || along <= 0) return points_.front();
  const auto after = std::upper_bound(distance_.begin(), distance_.end(), along);
  // Past the end of what was laid out, as a speedFactor above 1 can bring about, the last point is
  // the answer.
  if (after == distance_.end()) return points_.back();
  const std::size_t i = static_cast<std::size_t>(after - distance_.begin());
  const float span = distance_[i] - distance_[i - 1];
  const float u = span > 1e-5f ? (along - distance_[i - 1]) / span : 1.0f;
  return points_[i - 1] + (points_[i] - points_[i - 1]) * u;
}

}  // namespace tiptoe
