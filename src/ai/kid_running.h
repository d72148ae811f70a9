#pragma once
// A child who runs a loop of waypoints for ever at its agent's own speed, paying the player no heed.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe {

class KidRunning : public Component {
 public:
  static constexpr const char* kTypeName = "KidRunning";
  static void Describe(TypeBuilder<KidRunning>& type);

  Ref<NavMeshAgent> agent;  // found on the first frame
  Ref<Rigidbody> enemy;     // found on the first frame
  float decisionDelay = 1;
  std::vector<Ref<GameObject>> waypoints;
  int currentWaypoint = 0;
  Ref<Animator> anim;       // found on the first frame
  bool Check = true;
  bool soundCheck = true;

  void Start() override;
  void Update() override;
};

}  // namespace tiptoe
