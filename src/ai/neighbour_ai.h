#pragma once
// The neighbour: walks its waypoints on the navigation mesh, runs at the player who comes near and
// catches one who comes too close. The catch slows the game to 0.3, hides the HUD, slaps, fades
// the screen to black in scaled time and opens the level-failed panel.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/figure_pose.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace tiptoe {

class NeighbourAI : public Component {
 public:
  static constexpr const char* kTypeName = "NeighbourAI";
  static void Describe(TypeBuilder<NeighbourAI>& type);

  enum class AIState { Patrolling = 0, Chasing = 1, Caught = 2 };

  // The first neighbour created in the scene (while it lives).
  static inline Ref<NeighbourAI> Instance;

  Ref<NavMeshAgent> agent;   // found on the first frame
  Ref<Rigidbody> enemy;      // found on the first frame
  float decisionDelay = 1;   // seconds between the destination updates
  Ref<GameObject> objectToChase;  // the player
  std::vector<Ref<GameObject>> waypoints;
  Ref<GameObject> Deadcam;   // shown during the catch
  int currentWaypoint = 0;
  Ref<Animator> anim;        // found on the first frame
  Ref<Image> BlackFade;      // faded in over the catch
  bool Check = true;         // true until this neighbour has caught the player
  bool soundCheck = true;    // true while its running sound is not playing
  AIState currentState = AIState::Patrolling;

  // An editor-bound event: the "die" bool, then the level-complete panel 4 s (scaled) later. The
  // neighbour keeps patrolling and can still catch meanwhile.
  void ClownDie();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Repeating: sends a chasing neighbour after the player; otherwise freezes its rigid body.
  void SetDestination();
  void Catch();
  Sequence Dead();
  Sequence clowndie();

  Ref<FigurePose> figure_;  // its look, when it has one
};

template <>
struct EnumNames<NeighbourAI::AIState> {
  static constexpr EnumName values[] = {{"Patrolling", 0}, {"Chasing", 1}, {"Caught", 2}};
};

}  // namespace tiptoe
