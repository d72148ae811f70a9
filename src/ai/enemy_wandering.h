#pragma once
// A simpler enemy: patrols beyond 7, runs at the player within 7 and catches under 2. Its catch
// hides the HUD and the player, shows the catch scene under its first child and, once that has
// played for 8 s, opens the level-failed panel.

#include <vector>

#include "platform/animation/figure_pose.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe {

class EnemyWandering : public Component {
 public:
  static constexpr const char* kTypeName = "EnemyWandering";
  static void Describe(TypeBuilder<EnemyWandering>& type);

  enum class EnemyStates { Patrolling = 0, Chasing = 1, Caught = 2 };

  // The first wandering enemy created in the scene (while it lives).
  static inline Ref<EnemyWandering> instance;

  Ref<NavMeshAgent> agent;   // found on the first frame; the animator comes from the same object
  Ref<Rigidbody> enemy;      // found on the first frame
  float decisionDelay = 1;
  Ref<GameObject> objectToChase;  // the player
  std::vector<Ref<GameObject>> waypoints;
  int currentWaypoint = 0;
  bool chk = true;    // true until this enemy has caught the player
  bool chk1 = false;  // when set, it chases the player every frame wherever the player is
  EnemyStates currentState = EnemyStates::Patrolling;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Sequence Caught();
  void SetTrigger(const char* trigger);

  Ref<FigurePose> figure_;  // its look, when it has one
};

template <>
struct EnumNames<EnemyWandering::EnemyStates> {
  static constexpr EnumName values[] = {{"Patrolling", 0}, {"Chasing", 1}, {"Caught", 2}};
};

}  // namespace tiptoe
