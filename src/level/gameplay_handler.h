#pragma once
// The level controller of the gameplay scene, and its directory of shared scene objects.
//
// On its first frame it sets up the level whose number the game manager holds in SelectedLevel
// (setting SelectedLevel − 1 of GameLevel): the level's opening animation, props and items on, the
// interactables on layer 11, the doctor at the sibling's place, the cut-scene rig on; then the
// cut-scene runs for the level's fixed length in scaled time and hands over to the player. The
// objective panel's OK calls LevelStart (player, touch controls, timer, gameplay music). A level
// won by its throw closes with the end cameras (ActivateEndCams), timed in real time, then the
// level-complete panel.
//
// Other components reach it through SharedInstance (the last one created; empty once it is
// destroyed) for Player, Doctor, vUi, PadPanel, the cameras, TimerObject and the current
// LevelSetting (CurrentLevelSetting() is the bounds-checked way to read it).
//
// What the gameplay scene must give it (all fields by object path):
//   GameLevel       one LevelSetting per playable level, level n at index n − 1
//   CutCams         one camera rig per level (may be shorter: a level without one has none);
//                   rigs start inactive, the controller switches the selected one on and off
//   EndCams         one end-camera rig per level that ends with the end cameras, inactive at load
//   Player, PadPanel, TimerObject  typically inactive at load: LevelStart switches them on, and
//                   the timer counts from the first frame in which TimerObject is active
//   Doctor, ChemicalDoctor, Dog, vUi, deadcam, Camera  the shared characters, HUD and cameras
// A SelectedLevel with no record (0, or one past the last level) is refused: one error line, and
// the game goes back to the level selection.

#include <vector>

#include "level/level_setting.h"
#include "platform/objects/component.h"
#include "platform/render/camera.h"

namespace tiptoe {

class TimerScript;

class GamePlayHandler : public Component {
 public:
  static constexpr const char* kTypeName = "GamePlayHandler";
  static void Describe(TypeBuilder<GamePlayHandler>& type);

  // The controller of the loaded gameplay scene: set on creation, no duplicate check (the last
  // one created wins); reads empty once that controller is destroyed.
  static inline Ref<GamePlayHandler> SharedInstance;

  Ref<tiptoe::Camera> deadcam;          // used when the player is caught
  Ref<tiptoe::Camera> Camera;           // switched on when a level ends in particular ways
  std::vector<LevelSetting> GameLevel;  // level n at index n − 1
  Ref<GameObject> Player;
  Ref<GameObject> vUi;                  // the HUD canvas
  Ref<GameObject> PadPanel;             // the touch controls
  Ref<GameObject> Doctor;               // the doctor character
  Ref<GameObject> ChemicalDoctor;       // the doctor's second form, swapped in by a throw
  Ref<GameObject> Dog;
  Ref<GameObject> TimerObject;          // carries the TimerScript and its text
  std::vector<Ref<GameObject>> CutCams; // cut-scene rig per level, level n at index n − 1
  std::vector<Ref<GameObject>> EndCams; // end-camera rig per level, level n at index n − 1

  // The game manager's SelectedLevel (0 when there is no game manager).
  static int SelectedLevelNumber();
  // Setting SelectedLevel − 1 of GameLevel, or nullptr when there is no such entry.
  LevelSetting* CurrentLevelSetting();
  // The TimerScript on TimerObject, or nullptr.
  TimerScript* Timer() const;

  // Starts play: cut-scene rig off, player, touch controls and timer on, the player placed at
  // PlayerPos, gameplay music. Runs once per level: a later call (the cut-scene's end, a second
  // OK) does nothing.
  void LevelStart();
  bool LevelStarted() const { return levelStarted_; }

  // The setup steps of the first frame.
  void DoctorStart();
  void ItemToSteal();

  // The winning shot: 2 s of real time, then (unless the chasing enemy has struck the player or
  // the level has already ended) the level's end rig and animations for the level's shot length
  // in real time, then the level-complete panel. One shot per level: a call once a shot has started,
  // or after the level has ended, is ignored with a debug line.
  void ActivateEndCams();
  // Stops the countdown for good (a winning move is under way): a time-up during a closing shot
  // would otherwise open the extra-time offer and freeze the game over the result panel.
  void StopTimer();
  // The level's closing animations (SiblingAnimation, MotherAnimation), where set.
  void EndCamAnimators();

  void Awake() override;
  void Start() override;

 private:
  void DoctorMOvements();
  void ActivateSibling();
  void ActiveCutScenes();
  void offCutCams();
  void ActivatePlayerAndPosition();
  Sequence ActiveCutCams();
  Sequence EndCamDelay();

  void SetCutCamsActive(bool active);
  bool RefuseUnknownLevel();

  float cutCamLength = 0;  // seconds of scaled time
  float EndCamTime = 0;    // seconds of real time
  bool levelStarted_ = false;
  bool endCamStarted_ = false;  // one end shot per level
};

}  // namespace tiptoe
