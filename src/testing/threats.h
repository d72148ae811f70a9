#pragma once
// The characters that can catch the player, as the bot and the level plans see them: where each
// one is, its round, the distance at which it starts to run at the player and the one at which it
// catches, and whether it is chasing or has caught.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/math/types.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace tiptoe {

class GameObject;

struct Threat {
  GameObject* object = nullptr;
  std::string name;              // its object's name
  std::string kind;              // "EnemyScript", "NeighbourAI", "EnemyWandering"
  Vector3 position{0, 0, 0};
  std::vector<Vector3> route;    // its waypoints, in order
  float chaseRadius = 0;         // it runs at the player inside this
  float catchRadius = 0;         // and catches inside this
  float patrolSpeed = 0;         // metres a second on its round
  float waypointReach = 0;       // it turns for the next waypoint this close to one
  int heading = 0;               // the waypoint it walks to now
  int state = 0;                 // 0 patrolling, 1 chasing, 2 caught
  bool knockedOut = false;
};

// Whether `all` holds the very objects `seen` names, in order; if not, `seen` is made to.
bool SameComponentsAsBefore(const std::vector<Component*>& all, std::vector<HandleId>& seen);

// Object::FindObjectsOfType for the types the bot asks for after every frame, one list a type.
// Casting every component is what costs there, so the typed ones are kept until the world's
// components change; a handle names one object only, so the same handles in the same order mean
// the same answer.
template <class... Ts>
std::tuple<std::vector<Ts*>...> FindObjectsOfTypesKept(bool includeInactive = false) {
  static std::vector<HandleId> seen;
  static std::tuple<std::vector<Ts*>...> typed;
  const std::vector<Component*>& all = AllComponentsInCreationOrder();
  if (!SameComponentsAsBefore(all, seen)) {
    typed = {};
    for (Component* c : all)
      (..., [&] {
        if (auto* t = dynamic_cast<Ts*>(c)) std::get<std::vector<Ts*>>(typed).push_back(t);
      }());
  }
  std::tuple<std::vector<Ts*>...> found;
  (..., [&] {
    for (Ts* t : std::get<std::vector<Ts*>>(typed))
      if (IsFindable(*t, includeInactive)) std::get<std::vector<Ts*>>(found).push_back(t);
  }());
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfTypeKept(bool includeInactive = false) {
  return std::get<0>(FindObjectsOfTypesKept<T>(includeInactive));
}

// Every active catcher in the loaded scenes.
std::vector<Threat> ActiveThreats();

// Navmesh paths asked for again and again in one run (the legs of a round, the ways to the hiding
// places from where the player stands), kept while the mesh stays the one they were found on: the
// same ends on the same mesh give the same corners. One run's only: another engine's mesh may
// carry the same generation.
class PathMemo {
 public:
  NavMeshPath Path(Vector3 from, Vector3 to);

 private:
  std::uint64_t generation_ = 0;
  std::map<std::array<std::uint32_t, 6>, NavMeshPath> paths_;  // by the ends' exact bits
};

// A patrolling enemy's way ahead, as someone who has watched a round knows it: from where it
// stands to the waypoint it heads for, then round and round along the navmesh.
class RoundAhead {
 public:
  // Enough of the round for `seconds` at its patrol speed (an empty round stands still).
  RoundAhead(const Threat& threat, double seconds, PathMemo* paths = nullptr);
  // Where it will be `seconds` from now, walking `speedFactor` times its patrol speed.
  Vector3 At(double seconds, float speedFactor = 1.0f) const;

 private:
  std::vector<Vector3> points_;
  std::vector<float> distance_;  // metres along the way to each point
  float speed_ = 0;
};

}  // namespace tiptoe
