#pragma once
// The doctor: patrols the objects tagged "EnemyMovement", chases the player who comes within 8 and
// catches at 2.6. Its catch plays a real-time death scene (10.7 s, whatever the time scale) that
// ends on the level-failed panel. The injection gun knocks it out (DieAnimation), which completes
// the level 2 s later.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/figure_pose.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace tiptoe {

class EnemyScript : public Component {
 public:
  static constexpr const char* kTypeName = "EnemyScript";
  static void Describe(TypeBuilder<EnemyScript>& type);

  enum class EnemyStates { Patrolling = 0, Chasing = 1, Caught = 2 };

  // The first doctor created in the scene (while it lives). The end cameras run only while its
  // Check is true.
  static inline Ref<EnemyScript> Instance;

  Ref<NavMeshAgent> agent;   // found on the first frame
  Ref<Rigidbody> enemy;      // found on the first frame
  float decisionDelay = 1;   // seconds between the destination updates
  Ref<GameObject> objectToChase;  // the player
  // Replaced on the first frame by the active objects tagged "EnemyMovement", in scene order.
  std::vector<Ref<GameObject>> waypoints;
  Ref<GameObject> DeadCam;   // the camera of the death scene
  int currentWaypoint = 0;
  Ref<Animator> anim;        // found on the first frame
  Ref<Image> BlackFade;      // used only by Dead
  bool Check = true;         // true until this doctor has caught the player
  bool soundCheck = true;    // true while its running sound is not playing
  Ref<GameObject> Rashes;
  std::vector<Ref<GameObject>> Bloods;  // entries 0 and 1 show in the death scene
  Ref<GameObject> BlurImage;
  Ref<GameObject> DeadObject;
  Ref<GameObject> CameraMovement;  // turned to (0, 0, -70) in the death scene
  EnemyStates currentState = EnemyStates::Patrolling;

  // The knock-out by the injection gun: evaluation stops for good ("die", the clip Die) and the
  // level-complete panel opens 2 s of real time later. The repeating destination update goes on.
  // Nothing happens once the doctor has caught the player.
  void DieAnimation();
  // An editor-bound event: the "die" bool, then the level-complete panel 4 s (scaled) later.
  void ClownDie();

  bool knockedOut() const { return deadCheck; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetDestination();
  void Catch();
  Sequence DeadEffect();
  Sequence WaitToCompleteLevel();
  Sequence clowndie();

  bool deadCheck = false;  // true once knocked out
  Ref<FigurePose> figure_;  // its look, when it has one
};

template <>
struct EnumNames<EnemyScript::EnemyStates> {
  static constexpr EnumName values[] = {{"Patrolling", 0}, {"Chasing", 1}, {"Caught", 2}};
};

}  // namespace tiptoe
