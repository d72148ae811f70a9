/*
 * Gathers the enabled enemies of three component types into one list of plain records, grouped by
 * type. Each record is a snapshot: position and state grow stale as frames run, and the object
 * pointer is not owned.
 */
#include "testing/threats.h"

#include "ai/enemy_script.h"
#include "ai/enemy_wandering.h"
#include "ai/neighbour_ai.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"

namespace tiptoe {
namespace {

// The distance bands of each catcher (see chase_rules.h and the enemies' own headers).
constexpr float kDoctorChase = 8.0f, kDoctorCatch = 2.6f;
// These distances are written out here, not read from the enemy, so a change to its behaviour has
// to be repeated here.
constexpr float kNeighbourChase = 5.0f, kNeighbourCatch = 1.5f;
constexpr float kWandererChase = 7.0f, kWandererCatch = 2.0f;

// Works on members the enemy types have in common by name. The cast of currentState needs each
// type's enum to number its states as Threat documents them.
template <class T>
Threat Describe(T& enemy, const char* kind, float chase, float caught) {
  Threat t;
  t.object = enemy.gameObject();
  t.name = t.object->name();
  t.kind = kind;
  t.position = enemy.transform().position();
  // Empty slots are skipped, so waypoints A, empty, B give a route whose index 1 is B.
  for (const Ref<GameObject>& w : enemy.waypoints)
    if (w) t.route.push_back(w->transform().position());
  t.chaseRadius = chase;
  t.catchRadius = caught;
  t.state = static_cast<int>(enemy.currentState);
  return t;
}

}  // namespace

std::vector<Threat> ActiveThreats() {
  std::vector<Threat> threats;
  for (EnemyScript* e : Object::FindObjectsOfType<EnemyScript>()) {
    if (!e->enabled()) continue;
    Threat t = Describe(*e, "EnemyScript", kDoctorChase, kDoctorCatch);
    // Set for this type alone; for the other two the field keeps its default, false.
    t.knockedOut = e->knockedOut();
    threats.push_back(t);
  }
  for (NeighbourAI* e : Object::FindObjectsOfType<NeighbourAI>())
    if (e->enabled()) threats.push_back(Describe(*e, "NeighbourAI", kNeighbourChase, kNeighbourCatch));
  for (EnemyWandering* e : Object::FindObjectsOfType<EnemyWandering>())
    if (e->enabled()) threats.push_back(Describe(*e, "EnemyWandering", kWandererChase, kWandererCatch));
  return threats;
}

}  // namespace tiptoe
