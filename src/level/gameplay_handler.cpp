/*
 * Runs a level from its opening cut-scene to its closing shot. Start checks the selected level,
 * switches on its props and starts ActiveCutCams, which waits out the cut-scene and then begins
 * play if LevelStart has not run yet. ActivateEndCams stops the timer and starts EndCamDelay,
 * which swaps the player for the end rig and finally asks for the level-complete panel. Two flags
 * keep play and the end shot to one start each, and both coroutines ask ui_calls::LevelEnded after
 * their first wait, because the level may have ended meanwhile.
 */
#include "level/gameplay_handler.h"

#include <array>
#include <string>

#include "ai/enemy_script.h"
#include "audio/audio_clips_source.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "level/timer_script.h"
#include "platform/frame/scene_manager.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tweens.h"
#include "ui/ui_calls.h"

namespace tiptoe {
namespace {

// True when the chasing enemy has struck the player. No chasing enemy in the scene reads as not
// struck, so the end shot goes on.
bool ChasingEnemyStruck() { return EnemyScript::Instance && !EnemyScript::Instance->Check; }

// The shot lengths are part of the levels' direction, fixed per level number (1 to 10).
constexpr int kTimedLevels = 10;
// Both tables are indexed by level minus 1: level 5 gets a 5.0 s cut-scene and a 5.2 s end shot.
constexpr std::array<float, kTimedLevels> kCutSceneSeconds = {7.8f, 7.2f, 7.5f, 7.6f, 5.0f,
                                                              6.6f, 7.0f, 7.0f, 6.3f, 6.3f};
constexpr std::array<float, kTimedLevels> kEndShotSeconds = {2.5f, 6.2f, 5.2f, 3.2f, 5.2f,
                                                             5.2f, 5.2f, 5.2f, 2.5f, 5.2f};
constexpr float kEndShotLeadIn = 2.0f;  // real seconds between the winning throw and the shot
constexpr float kPadHideSeconds = 0.02f;
constexpr int kInteractableLayer = 11;
constexpr int kLevelWithoutSibling = 2;  // the doctor stays as he is in level 2

// Guards the indexing of both tables. A level above 10 keeps the members' initial 0 seconds.
bool IsTimedLevel(int level) { return level >= 1 && level <= kTimedLevels; }

void SetActiveIfSet(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The effect that goes with a level's end shot, if any.
AudioClipPtr EndShotClip(int level) {
  AudioClipsSource* clips = AudioClipsSource::Instance.Get();
  if (!clips) return nullptr;
  switch (level) {
    case 2: return clips->Angry;
    case 4: return clips->boyScream;
    case 7: return clips->Fire;
    case 8: return clips->Laptop;
    default: return nullptr;
  }
}

}  // namespace

void GamePlayHandler::Describe(TypeBuilder<GamePlayHandler>& type) {
  // Scene data refers to the fields by these strings, so a rename here has to be matched there.
  // The lengths and the two flags are left out because they are run-time state.
  type.Field("deadcam", &GamePlayHandler::deadcam)
      .Field("Camera", &GamePlayHandler::Camera)
      .Field("GameLevel", &GamePlayHandler::GameLevel)
      .Field("Player", &GamePlayHandler::Player)
      .Field("vUi", &GamePlayHandler::vUi)
      .Field("PadPanel", &GamePlayHandler::PadPanel)
      .Field("Doctor", &GamePlayHandler::Doctor)
      .Field("ChemicalDoctor", &GamePlayHandler::ChemicalDoctor)
      .Field("Dog", &GamePlayHandler::Dog)
      .Field("TimerObject", &GamePlayHandler::TimerObject)
      .Field("CutCams", &GamePlayHandler::CutCams)
      .Field("EndCams", &GamePlayHandler::EndCams);
  type.Operation("LevelStart", &GamePlayHandler::LevelStart)
      .Operation("DoctorStart", &GamePlayHandler::DoctorStart)
      .Operation("ItemToSteal", &GamePlayHandler::ItemToSteal)
      .Operation("ActivateEndCams", &GamePlayHandler::ActivateEndCams)
      .Operation("EndCamAnimators", &GamePlayHandler::EndCamAnimators);
}

int GamePlayHandler::SelectedLevelNumber() {
  return GameManager::Instance ? GameManager::Instance->SelectedLevel : 0;
}

LevelSetting* GamePlayHandler::CurrentLevelSetting() {
  const int level = SelectedLevelNumber();
  // With 10 records, level 10 maps to index 9, while levels 0 and 11 give nullptr.
  if (level < 1 || level > static_cast<int>(GameLevel.size())) return nullptr;
  return &GameLevel[static_cast<std::size_t>(level - 1)];
}

TimerScript* GamePlayHandler::Timer() const {
  return TimerObject ? TimerObject->GetComponent<TimerScript>() : nullptr;
}

// Published in Awake, not Start, because other components such as TimerScript read it in their own
// Start.
void GamePlayHandler::Awake() { SharedInstance = this; }

void GamePlayHandler::Start() {
  // Has to come first: DoctorMOvements and ActivateSibling use the current setting without a null
  // check.
  if (RefuseUnknownLevel()) return;
  DoctorMOvements();
  DoctorStart();
  ActiveCutScenes();
  ItemToSteal();
  ActivateSibling();
  StartSequence(ActiveCutCams());
}

bool GamePlayHandler::RefuseUnknownLevel() {
  if (CurrentLevelSetting()) return false;
  Debug::LogError("SelectedLevel " + std::to_string(SelectedLevelNumber()) + " is not a level: GameLevel has " +
                  std::to_string(GameLevel.size()) + " levels; back to the level selection");
  // Without a game manager the selected level reads as 0 and is refused too, so the scene is then
  // loaded directly.
  if (GameManager::Instance) GameManager::Instance->ChangeScene(SceneNames::LevelSelection);
  else SceneManager::Get().LoadScene(SceneNames::LevelSelection);
  return true;
}

void GamePlayHandler::DoctorMOvements() { SetActiveIfSet(CurrentLevelSetting()->DoctorMovements, true); }

void GamePlayHandler::DoctorStart() {
  if (LevelSetting* level = CurrentLevelSetting()) SetActiveIfSet(level->Doctor, true);
}

void GamePlayHandler::ItemToSteal() {
  // Checked here although Start has already done so, because this step is also exposed as an
  // operation and can be called on its own.
  LevelSetting* level = CurrentLevelSetting();
  if (!level) return;
  if (!level->itemsToGet.empty()) {
    Debug::Log("items to steal are present..........");
    for (const Ref<GameObject>& item : level->itemsToGet) SetActiveIfSet(item, true);
  }
  for (const Ref<GameObject>& interactable : level->Interactables)
    if (interactable) interactable->SetLayer(kInteractableLayer);
}

void GamePlayHandler::ActivateSibling() {
  const LevelSetting* level = CurrentLevelSetting();
  // This moves the controller's shared Doctor, not the setting's Doctor, which is the opening
  // animation. In level 2 he is placed but not switched on here.
  if (!level->SiblingPosition || !Doctor) return;
  const Transform& place = level->SiblingPosition->transform();
  Doctor->transform().SetPosition(place.position());
  Doctor->transform().SetRotation(place.rotation());
  if (SelectedLevelNumber() != kLevelWithoutSibling) {
    Debug::Log("Level 2 nai ha");
    Doctor->SetActive(true);
  }
}

void GamePlayHandler::SetCutCamsActive(bool active) {
  // Searched rather than indexed: a level past the end of the list simply has no rig.
  const int level = SelectedLevelNumber();
  // Index 2 matches level 3. With only two rigs, level 3 matches nothing and the call has no
  // effect.
  for (std::size_t i = 0; i < CutCams.size(); ++i)
    if (static_cast<int>(i) + 1 == level) SetActiveIfSet(CutCams[i], active);
}

void GamePlayHandler::ActiveCutScenes() { SetCutCamsActive(true); }

void GamePlayHandler::offCutCams() { SetCutCamsActive(false); }

void GamePlayHandler::LevelStart() {
  // Without a valid setting the flag stays false, so a refused call does not use up the single
  // start.
  if (levelStarted_ || !CurrentLevelSetting()) return;
  levelStarted_ = true;
  // When play starts early, this takes the rig away while ActiveCutCams is still waiting; its own
  // offCutCams later just repeats the switch-off.
  offCutCams();
  SetActiveIfSet(Player, true);
  SetActiveIfSet(PadPanel, true);
  Debug::Log("levelstart");
  SetActiveIfSet(TimerObject, true);
  Debug::Log("DO Your level Setting Here");
  ActivatePlayerAndPosition();
  SoundManager* sound = SoundManager::Instance();
  if (sound && AudioClipsSource::Instance) sound->PlayBackgroundMusic(AudioClipsSource::Instance->GamePlayClip);
}

// Runs from LevelStart, and again from ActiveCutCams when play began during the cut-scene. That
// second run puts the player back at PlayerPos, even if it has moved since.
void GamePlayHandler::ActivatePlayerAndPosition() {
  const LevelSetting* level = CurrentLevelSetting();
  if (!Player || !level) return;
  // Without a PlayerPos the player keeps its current pose but is still switched on.
  if (level->PlayerPos) {
    const Transform& start = level->PlayerPos->transform();
    Player->transform().SetPosition(start.position());
    Player->transform().SetRotation(start.rotation());
  }
  Player->SetActive(true);
}

Sequence GamePlayHandler::ActiveCutCams() {
  const int selected = SelectedLevelNumber();
  Debug::Log(std::to_string(selected - 1) + " This is the level selected");
  if (IsTimedLevel(selected)) cutCamLength = kCutSceneSeconds[static_cast<std::size_t>(selected - 1)];
  co_await WaitSeconds(cutCamLength);

  // Comes before the check for an ended level, so the rig goes off in either case.
  offCutCams();
  // A level that ended during its cut-scene has nothing left to hand over.
  if (ui_calls::LevelEnded()) co_return;
  if (const LevelSetting* setting = CurrentLevelSetting(); setting && setting->Doctor) {
    setting->Doctor->SetActive(false);
    // The shared Doctor takes over from the opening animation only if the setting has both its own
    // Doctor and DoctorMovements, and the level is not 2.
    if (setting->DoctorMovements && selected != kLevelWithoutSibling) SetActiveIfSet(Doctor, true);
  }
  ui_calls::HandOverControls();
  // Play must not begin without the timer and the controls, even if the objective was never
  // confirmed; LevelStart places the player itself.
  if (levelStarted_) ActivatePlayerAndPosition();
  else LevelStart();
}

void GamePlayHandler::ActivateEndCams() {
  if (ui_calls::LevelEnded()) {
    Debug::Log("ActivateEndCams: the level has already ended");
    return;
  }
  if (endCamStarted_) {
    Debug::Log("ActivateEndCams: the end cameras are already running");
    return;
  }
  // Set before the lead-in, so a second call during those 2 seconds is turned away. Nothing here
  // clears it, even when EndCamDelay gives up early.
  endCamStarted_ = true;
  StopTimer();
  StartSequence(EndCamDelay());
}

void GamePlayHandler::StopTimer() {
  // The flag blocks new ticks and also makes a tick already in progress skip its time-up, so the
  // coroutine need not be cancelled.
  if (TimerScript* timer = Timer()) timer->LevelCompleteOrFailed = true;
}

void GamePlayHandler::EndCamAnimators() {
  const LevelSetting* level = CurrentLevelSetting();
  if (!level) return;
  SetActiveIfSet(level->SiblingAnimation, true);
  SetActiveIfSet(level->MotherAnimation, true);
}

Sequence GamePlayHandler::EndCamDelay() {
  co_await WaitRealSeconds(kEndShotLeadIn);
  // A strike during the lead-in cancels the shot together with its level-complete panel. The timer
  // stays stopped.
  if (ChasingEnemyStruck()) co_return;
  if (ui_calls::LevelEnded()) {
    Debug::Log("End cameras: the level ended before the shot");
    co_return;
  }
  const LevelSetting* setting = CurrentLevelSetting();
  if (!setting) co_return;
  SetActiveIfSet(setting->AnimalObject, false);
  // The touch controls are shrunk to nothing, not deactivated, so the object stays active.
  if (PadPanel) Tweens::Scale(PadPanel.Get(), 0.0f, kPadHideSeconds);
  SetActiveIfSet(Player, false);
  SetActiveIfSet(Doctor, false);
  EndCamAnimators();

  const int selected = SelectedLevelNumber();
  // The setting check above guarantees a level of at least 1, so only the upper end is tested.
  // With 8 rigs, level 9 takes the error branch, but the wait and the panel still follow, so the
  // level can be completed.
  if (selected <= static_cast<int>(EndCams.size())) {
    SetActiveIfSet(EndCams[static_cast<std::size_t>(selected - 1)], true);
  } else {
    Debug::LogError("End cameras: level " + std::to_string(selected) + " has no end rig: EndCams has " +
                    std::to_string(EndCams.size()) + " entries");
  }
  if (IsTimedLevel(selected)) {
    // Set apart from the sound, so the shot keeps its length when the level has no clip or there
    // is no sound manager.
    EndCamTime = kEndShotSeconds[static_cast<std::size_t>(selected - 1)];
    if (AudioClipPtr clip = EndShotClip(selected)) {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
    }
  }
  co_await WaitRealSeconds(EndCamTime);
  ui_calls::ShowLevelComplete();
}

}  // namespace tiptoe
