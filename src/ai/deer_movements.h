#pragma once
// A deer that walks a loop of waypoints for ever at 2.8, paying the player no heed.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe {

class deerMOvements : public Component {
 public:
  static constexpr const char* kTypeName = "deerMOvements";
  static void Describe(TypeBuilder<deerMOvements>& type);

  enum class EnemyStates { Patrolling = 0 };

  Ref<NavMeshAgent> agent;  // found on the first frame
  Ref<Rigidbody> enemy;     // found on the first frame
  float decisionDelay = 1;
  std::vector<Ref<GameObject>> waypoints;
  int currentWaypoint = 0;
  Ref<Animator> anim;       // found on the first frame
  bool Check = true;
  bool soundCheck = true;
  EnemyStates currentState = EnemyStates::Patrolling;

  void Start() override;
  void Update() override;
};

template <>
struct EnumNames<deerMOvements::EnemyStates> {
  static constexpr EnumName values[] = {{"Patrolling", 0}};
};

}  // namespace tiptoe
