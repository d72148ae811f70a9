#pragma once
// The gameplay scene's panel manager: the HUD side (start-up, objective panel, hints, TV box,
// pause, inventory, dialogue, jump scare) and the end of a level (result panels, the time's-up
// offer, navigation, score and cash).
//
// Panels open by activating the panel and scale-tweening its child 0 (the visible box) up, and
// close by tweening the box back to 0 and deactivating the panel. Panels that freeze the level set
// the time scale to 0 only once they are fully open, and use unscaled tweens.
//
// A level ends once: the first OnLevelCompletePannelShow or OnLevelFailedPannelShow sets the
// latch that LevelEnded() reads; every later ending call (and a time-up or a reward after it)
// writes one debug line and does nothing. Reach the manager through Instance (the first UI
// manager of the scene; it reads empty once its scene is gone).
//
// Desktop: Escape pauses during plain play and resumes. The result panels and the HUD buttons
// take their own keys (ResultPanelHandler, ButtonKey). A won level adds its time bonus and its
// whole seconds as cash, and its result panel counts up what the level earned.

#include <string>

#include "core/game_data.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/sequences/sequence.h"
#include "ui/game_event.h"

namespace tiptoe {

class Image;
class Text;
class TimerScript;

class UIManager : public Component {
 public:
  static constexpr const char* kTypeName = "UIManager";
  static void Describe(TypeBuilder<UIManager>& type);

  Ref<GameObject> ObjectivePannel;  // child 0 is the box; child 0 of the box is the objective text
  Ref<GameObject> LevelCompletePannel;  // carries a LevelCompleteHandler; child 0 scales in
  Ref<GameObject> LevelFailedPannel;    // carries a levelFailedHandler; child 0 scales in
  Ref<GameObject> PausePannel;          // scales in itself; carries a PausePannelHandler
  Ref<GameObject> AchivementPannel;     // held, unused
  Ref<GameObject> InventoryPannel;      // child 0 is the box, open at scale 0.7
  Ref<GameObject> WatchVideoPannel;     // the time's-up offer; child 0 scales in
  Ref<GameObject> DialoguePannel;       // child 0 is the box
  Ref<GameObject> CameraImg;            // shown when caught on camera
  Ref<GameObject> JumpScar;             // scales itself
  Ref<GameObject> HintPanel;            // the short hint, shown for 1.5 s
  Ref<GameObject> HintPanel1;           // the hint dialog: child 0 the box, child 1 shown while open
  Ref<GameObject> lockUIPanel;          // the keypad panel (the keypad door shows and hides it)
  GameData* Gdata = nullptr;
  Ref<GameObject> TimerObject;  // carries the level's TimerScript
  Ref<Text> Cashtxt;            // held, unused

  // Not scene fields: the listeners are the ones this manager adds on its first frame.
  GameEvent OnTimesUp;                 // raised by the level timer at zero
  GameEvent OnWatchVideoSuccessfully;  // raised when a rewarded video was watched to the end
  GameEvent OnCameraCaught;
  // Each raises its hook; registered under the hook's name.
  void RaiseTimesUp() { OnTimesUp.Invoke(); }
  void RaiseWatchVideoSuccessfully() { OnWatchVideoSuccessfully.Invoke(); }
  void RaiseCameraCaught() { OnCameraCaught.Invoke(); }

  Ref<GameObject> PlayerCanvas;  // its Canvas is switched off when the level ends

  static inline Ref<UIManager> Instance;

  Ref<GameObject> TvBox;  // scales between 0 and 1
  Ref<GameObject> OpenButton;
  Ref<GameObject> CloseButton;
  Ref<GameObject> HintButton;  // its Image blinks between the two bulbs
  std::string WhiteBlub;       // sprite names
  std::string YellowBlub;
  Ref<Image> BlackFade;  // dims the screen while paused

  // The HUD side.
  void OnObjectivePannelShow();
  void ObjectPannelOKBtnClick();
  // The cut-scene has ended: the objective panel closes and the controls and HUD come in.
  void ActivateCotrols();
  void HintButtonOPen();
  void OnHintButtonClick();
  void OnHintOkButtonClick();
  void OpenTv();
  void closeTv();
  void OnGamePausePannelShow();
  void OnGameResume();
  void OnInventoryPannelOpen();
  void OnInventoryPannelClose();
  void OpenDialoguePannel();
  void CloseDialoguePannel();
  // Shows the jump-scare picture for 1.4 s of real time with the HUD hidden.
  void ActivateJumpScars();

  // The end of a level. Both are once-only (see above).
  void OnLevelCompletePannelShow();
  void OnLevelFailedPannelShow();
  // Next level: one up, never past the last level that exists; time scale back to 1.
  void OnNextLevel();
  void OnRestartLevel();
  void OnMainMenuButtonClick(std::string sceneName);
  void WatchVideo() {}  // kept for old bindings: the offer's own handler asks for the video

  // Score and cash, in the shared progress record (saved at the next won level).
  void AddScore();        // +10, for each successful steal
  void CalculateScore();  // + seconds left × 2, rounded half to even
  void UpdateCash(int val);

  // True from the start of the first ending call on.
  bool LevelEnded() const { return levelEnded_; }

  // Pays a watched rewarded video to the gameplay scene's UI manager; with no live manager (the
  // scene is gone) the reward is dropped with one debug line. Returns whether it was paid.
  static bool PayWatchVideoReward();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FadeIn();
  void FadeOut();
  Sequence HindButtonClose();
  Sequence HintImageHandler();
  void EnsureOfferHandler();
  void AddListeners();
  void TimesUp();
  void ExtraTime();
  void CameraCaught();
  // Sets the latch; false (with a debug line naming `operation`) when the level already ended.
  bool LatchLevelEnd(const char* operation);
  void HideHudForLevelEnd();
  void FinishLevelComplete();
  void FinishLevelFailed();
  void HandleDesktopKeys();
  TimerScript* Timer() const;

  bool whiteSprite = true;
  bool levelEnded_ = false;
  bool pauseOpen_ = false;  // between the pause and the resume
  // The record's score and cash when the level began, so the result panel shows what it earned.
  int scoreAtStart_ = 0;
  int cashAtStart_ = 0;
};

}  // namespace tiptoe
