#pragma once
// The characters that can catch the player, as the bot and the level plans see them: where each
// one is, its round, the distance at which it starts to run at the player and the one at which it
// catches, and whether it is chasing or has caught.

#include <string>
#include <vector>

#include "platform/math/types.h"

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
  int state = 0;                 // 0 patrolling, 1 chasing, 2 caught
  bool knockedOut = false;
};

// Every active catcher in the loaded scenes.
std::vector<Threat> ActiveThreats();

}  // namespace tiptoe
