/*
 * Runs the gameplay HUD and turns the first win or loss of a level into a result panel. Button
 * bindings, three events and the Escape key lead into methods that often just start a tween and
 * leave the rest to its completion callback, so a freeze, for example, comes when the animation
 * ends and not when the method returns. The endings, the time-up and the reward share the
 * levelEnded_ latch, while Gdata carries score and cash through to the result panel. Start has to
 * run before the events are raised, because it adds their listeners.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_clips_source.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "level/gameplay_handler.h"
#include "level/timer_script.h"
#include "platform/frame/time.h"
#include "platform/input/input.h"
#include "platform/json/json.h"
#include "platform/log/debug_log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/image_tweens.h"
#include "platform/ui/text.h"
#include "services/backend_manager.h"
#include "services/monetization_manager.h"
#include "ui/level_complete_handler.h"
#include "ui/level_failed_handler.h"
#include "ui/objective_handler.h"
#include "ui/pause_pannel_handler.h"
#include "ui/watch_video_handler.h"

namespace tiptoe {
namespace {

constexpr float kPanelSeconds = 0.25f;
// Little more than one frame at 60 frames per second, so the HUD is gone before the result box has
// visibly grown.
constexpr float kHudHideSeconds = 0.02f;
// Replaces the time left and is not added to it.
constexpr float kExtraTimeSeconds = 100;

// Relies on the scene's child order: the box has to stay the panel's first child, or the tweens
// would scale something else.
GameObject* Box(const Ref<GameObject>& panel) { return panel->transform().GetChild(0)->gameObject(); }

// Dereferenced without a test, so whatever calls this needs a live GamePlayHandler, including
// tween callbacks that run later.
GamePlayHandler& Level() { return *GamePlayHandler::SharedInstance; }

// Switches the Canvas component and leaves the scale of vUi alone. Other methods hide the same
// object by scaling it to 0, so the HUD is visible only when its canvas is enabled and its scale
// is up.
void SetHudCanvas(bool enabled) { Level().vUi->GetComponent<Canvas>()->SetEnabled(enabled); }

// Takes a pointer to member so that the clip is read from AudioClipsSource after its instance is
// known to exist; callers can name a clip without testing for the source first.
void PlayEffect(AudioClipPtr AudioClipsSource::*clip) {
  SoundManager* sound = SoundManager::Instance();
  if (sound && AudioClipsSource::Instance) sound->PlayEffect(AudioClipsSource::Instance.Get()->*clip);
}

// Without a GameManager this gives 0, which matches no test for level 1 and cannot raise a
// LevelCompleted that is above 0.
int SelectedLevel() { return GameManager::Instance ? GameManager::Instance->SelectedLevel : 0; }

// The record as one JSON object, for the log, its keys in alphabetical order.
std::string TextForm(const GameData& data) {
  Json json = Json::object();
  json["Cash"] = data.Cash;
  json["Coins"] = data.Coins;
  json["LevelCompleted"] = data.LevelCompleted;
  json["PlayerName"] = data.PlayerName;
  json["SetPlayerName"] = data.SetPlayerName;
  json["TotalScores"] = data.TotalScores;
  return WriteJson(json);
}

// Sends the running total, not what this level added.
void SendScoreStatistic(const GameData& data) {
  if (BackendManager* backend = BackendManager::Instance.Get())
    backend->UpdatePlayerStat(BackendManager::Name(BackendManager::BackendStats::TotalScore), data.TotalScores);
}

}  // namespace

// The strings are the names by which bindings and delayed calls find these members, odd spellings
// included. CameraCaught passes "OnLevelFailedPannelShow" as text, so renaming that entry means
// changing the call too.
void UIManager::Describe(TypeBuilder<UIManager>& type) {
  type.Field("ObjectivePannel", &UIManager::ObjectivePannel)
      .Field("LevelCompletePannel", &UIManager::LevelCompletePannel)
      .Field("LevelFailedPannel", &UIManager::LevelFailedPannel)
      .Field("PausePannel", &UIManager::PausePannel)
      .Field("AchivementPannel", &UIManager::AchivementPannel)
      .Field("InventoryPannel", &UIManager::InventoryPannel)
      .Field("WatchVideoPannel", &UIManager::WatchVideoPannel)
      .Field("DialoguePannel", &UIManager::DialoguePannel)
      .Field("CameraImg", &UIManager::CameraImg)
      .Field("JumpScar", &UIManager::JumpScar)
      .Field("HintPanel", &UIManager::HintPanel)
      .Field("HintPanel1", &UIManager::HintPanel1)
      .Field("lockUIPanel", &UIManager::lockUIPanel)
      .Field("Gdata", &UIManager::Gdata)
      .Field("TimerObject", &UIManager::TimerObject)
      .Field("Cashtxt", &UIManager::Cashtxt)
      .Field("PlayerCanvas", &UIManager::PlayerCanvas)
      .Field("TvBox", &UIManager::TvBox)
      .Field("OpenButton", &UIManager::OpenButton)
      .Field("CloseButton", &UIManager::CloseButton)
      .Field("HintButton", &UIManager::HintButton)
      .Field("WhiteBlub", &UIManager::WhiteBlub)
      .Field("YellowBlub", &UIManager::YellowBlub)
      .Field("BlackFade", &UIManager::BlackFade)
      .Operation("OnObjectivePannelShow", &UIManager::OnObjectivePannelShow)
      .Operation("ObjectPannelOKBtnClick", &UIManager::ObjectPannelOKBtnClick)
      .Operation("ActivateCotrols", &UIManager::ActivateCotrols)
      .Operation("HintButtonOPen", &UIManager::HintButtonOPen)
      .Operation("OnHintButtonClick", &UIManager::OnHintButtonClick)
      .Operation("OnHintOkButtonClick", &UIManager::OnHintOkButtonClick)
      .Operation("OpenTv", &UIManager::OpenTv)
      .Operation("closeTv", &UIManager::closeTv)
      .Operation("OnGamePausePannelShow", &UIManager::OnGamePausePannelShow)
      .Operation("OnGameResume", &UIManager::OnGameResume)
      .Operation("OnInventoryPannelOpen", &UIManager::OnInventoryPannelOpen)
      .Operation("OnInventoryPannelClose", &UIManager::OnInventoryPannelClose)
      .Operation("OpenDialoguePannel", &UIManager::OpenDialoguePannel)
      .Operation("CloseDialoguePannel", &UIManager::CloseDialoguePannel)
      .Operation("ActivateJumpScars", &UIManager::ActivateJumpScars)
      .Operation("OnLevelCompletePannelShow", &UIManager::OnLevelCompletePannelShow)
      .Operation("OnLevelFailedPannelShow", &UIManager::OnLevelFailedPannelShow)
      .Operation("OnNextLevel", &UIManager::OnNextLevel)
      .Operation("OnRestartLevel", &UIManager::OnRestartLevel)
      .Operation("OnMainMenuButtonClick", &UIManager::OnMainMenuButtonClick)
      .Operation("WatchVideo", &UIManager::WatchVideo)
      .Operation("AddScore", &UIManager::AddScore)
      .Operation("CalculateScore", &UIManager::CalculateScore)
      .Operation("UpdateCash", &UIManager::UpdateCash)
      // The hooks by name, for callers that reach the HUD through the registry (a broadcast reward).
      .Operation("OnTimesUp", &UIManager::RaiseTimesUp)
      .Operation("OnWatchVideoSuccessfully", &UIManager::RaiseWatchVideoSuccessfully)
      .Operation("OnCameraCaught", &UIManager::RaiseCameraCaught);
}

void UIManager::Awake() {
  // A second manager in the scene leaves Instance as it is: it still runs its own Start and
  // Update, but calls made through Instance go to the first.
  if (!Instance) Instance = this;
  EnsureOfferHandler();
}

void UIManager::EnsureOfferHandler() {
  // Without its handler the offer's buttons answer nothing, and a level whose time ran out would
  // stand still for good; the panel gets one, and the scene is named so it can be mended.
  if (!WatchVideoPannel || WatchVideoPannel->GetComponent<WatchVideoHandler>()) return;
  Debug::LogWarning("The time's-up offer '" + WatchVideoPannel->Path() +
                    "' has no WatchVideoHandler for its buttons to call; one is added");
  // The new handler has to be given the panel, since declining the offer shrinks and deactivates
  // whatever its WatchVideoPannel refers to.
  WatchVideoPannel->AddComponent<WatchVideoHandler>()->WatchVideoPannel = WatchVideoPannel;
}

void UIManager::Start() {
  // Taken before this level adds anything, as FinishLevelComplete subtracts these from the final
  // record. Starting at 200 points, one steal (+10) and 40 seconds left (+80) give 290, so the
  // panel is told 90.
  if (Gdata) {
    scoreAtStart_ = Gdata->TotalScores;
    cashAtStart_ = Gdata->Cash;
  }
  OnObjectivePannelShow();
  AddListeners();
  StartSequence(HintImageHandler());
  if (SoundManager* sound = SoundManager::Instance(); sound && AudioClipsSource::Instance)
    sound->PlayBackgroundMusic(AudioClipsSource::Instance->GamePlayClip);
  if (MonetizationManager::instance) MonetizationManager::instance->HideBannerAd();
}

void UIManager::Update() { HandleDesktopKeys(); }

// ---- Objective panel and the hand-over to the controls

void UIManager::OnObjectivePannelShow() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play();
  ObjectivePannel->SetActive(true);
  GameObject* box = Box(ObjectivePannel);
  // Unscaled, so the panel opens whatever the time scale is. The text object is child 0 of the
  // box, so reordering the box's children would send the objective elsewhere. Without an
  // ObjectiveHandler the box stays open with the text it had.
  Tweens::Scale(box, 1, kPanelSeconds)
      .SetEase(Ease::OutBounce)
      .SetUpdate(UpdateMode::Unscaled)
      .OnComplete([box] {
        Text* text = box->transform().GetChild(0)->gameObject()->GetComponent<Text>();
        ObjectiveHandler* objective = ObjectiveHandler::Instance.Get();
        if (!objective) {
          Debug::LogError("The objective panel opened, but the scene has no ObjectiveHandler to write its text");
          return;
        }
        const std::string description = objective->CurrentObjective();
        text->SetText(description);
        objective->WriteText(description);
        Debug::Log(text->gameObject()->name() + "name of object text");
      });
}

// The level starts on the click, while the box is still shrinking. The panel stays active until
// the tween completes, and until then HandleDesktopKeys refuses to open the pause.
void UIManager::ObjectPannelOKBtnClick() {
  Level().LevelStart();
  GameObject* panel = ObjectivePannel.Get();
  Tweens::Scale(Box(ObjectivePannel), 0, kPanelSeconds).SetEase(Ease::InBack).OnComplete([panel] {
    panel->SetActive(false);
  });
  PlayEffect(&AudioClipsSource::GenericButtonClip);
}

void UIManager::ActivateCotrols() {
  GameObject* panel = ObjectivePannel.Get();
  // The pad and the HUD grow from inside the callback, so they come in after the objective box has
  // gone and do not overlap it.
  Tweens::Scale(Box(ObjectivePannel), 0, kPanelSeconds).OnComplete([panel] {
    panel->SetActive(false);
    Tweens::Scale(Level().PadPanel.Get(), 1, kPanelSeconds);
    Tweens::Scale(Level().vUi.Get(), 1, kPanelSeconds);
  });
}

// ---- Hints

Sequence UIManager::HintImageHandler() {
  // Runs without an end of its own and counts real time, so the bulb keeps blinking while a panel
  // freezes the level. whiteSprite starts true and is flipped before use: the first change shows
  // YellowBlub, and a full cycle takes 0.7 s.
  for (;;) {
    co_await WaitRealSeconds(0.35f);
    whiteSprite = !whiteSprite;
    HintButton->GetComponent<Image>()->sprite = whiteSprite ? WhiteBlub : YellowBlub;
  }
}

// The HUD shrinks first, then the hint appears and HindButtonClose takes over to remove it and
// bring the HUD back. No click is needed: 0.25 s out, 1.5 s of hint, 0.25 s in.
void UIManager::HintButtonOPen() {
  Tweens::Scale(Level().vUi.Get(), 0, kPanelSeconds).OnComplete([this] {
    HintPanel->SetActive(true);
    StartSequence(HindButtonClose());
  });
}

Sequence UIManager::HindButtonClose() {
  co_await WaitRealSeconds(1.5f);
  HintPanel->SetActive(false);
  Tweens::Scale(Level().vUi.Get(), 1, kPanelSeconds);
}

// Two tweens in a chain: the pad shrinks, then the dialog's box grows. Child 1 appears and time
// stops when both are done, about 0.5 s after the click, so the level runs on until then.
void UIManager::OnHintButtonClick() {
  Tweens::Scale(Level().PadPanel.Get(), 0, kPanelSeconds)
      .SetEase(Ease::OutBounce)
      .SetUpdate(UpdateMode::Unscaled)
      .OnComplete([this] {
        HintPanel1->SetActive(true);
        Tweens::Scale(Box(HintPanel1), 1, kPanelSeconds)
            .SetEase(Ease::OutBounce)
            .SetUpdate(UpdateMode::Unscaled)
            .OnComplete([this] {
              HintPanel1->transform().GetChild(1)->gameObject()->SetActive(true);
              Time::SetTimeScale(0);
            });
      });
}

void UIManager::OnHintOkButtonClick() {
  // Time restarts with the click and not after the animation, unlike the inventory, which waits
  // until its box has closed. The pad returns once the dialog is inactive.
  Time::SetTimeScale(1);
  Tweens::Scale(Box(HintPanel1), 0, kPanelSeconds)
      .SetEase(Ease::OutBounce)
      .SetUpdate(UpdateMode::Unscaled)
      .OnComplete([this] {
        HintPanel1->SetActive(false);
        HintPanel1->transform().GetChild(1)->gameObject()->SetActive(false);
        Tweens::Scale(Level().PadPanel.Get(), 1, kPanelSeconds).SetEase(Ease::OutBounce).SetUpdate(UpdateMode::Unscaled);
      });
}

// ---- TV box

void UIManager::OpenTv() {
  // OpenButton goes at once and CloseButton comes when the box has reached full size, so a press
  // cannot start the closing tween halfway through the opening one.
  OpenButton->SetActive(false);
  Tweens::Scale(TvBox.Get(), 1, 0.5f).OnComplete([this] { CloseButton->SetActive(true); });
}

void UIManager::closeTv() {
  Tweens::Scale(TvBox.Get(), 0, 0.5f).OnComplete([this] {
    OpenButton->SetActive(true);
    CloseButton->SetActive(false);
  });
}

// ---- Pause

void UIManager::FadeIn() {
  // A fade lasts 2 s, so a quick pause and resume would leave two tweens pulling the same alpha in
  // opposite directions; the running one is dropped first. FadeOut does the same.
  Tweens::Kill(BlackFade.Get());
  Tweens::Fade(BlackFade.Get(), 1, 2).SetEase(Ease::Linear);
}

void UIManager::FadeOut() {
  Tweens::Kill(BlackFade.Get());
  Tweens::Fade(BlackFade.Get(), 0, 2).SetEase(Ease::Linear);
}

void UIManager::OnGamePausePannelShow() {
  // Set before any animation, so an Escape pressed while the panel is still growing resumes the
  // game.
  pauseOpen_ = true;
  BlackFade->gameObject()->SetActive(true);
  BlackFade->color.a = 0;
  FadeIn();
  Tweens::Scale(Level().PadPanel.Get(), 0, kPanelSeconds);
  PausePannel->SetActive(true);
  PlayEffect(&AudioClipsSource::GenericButtonClip);
  GameObject* panel = PausePannel.Get();
  // The panel itself is scaled here, not its child 0. Its handler hears of the opening once it is
  // at full size.
  Tweens::Scale(panel, 1, kPanelSeconds).OnComplete([panel] {
    panel->GetComponent<PausePannelHandler>()->OnPausePannelOpen();
  });
}

void UIManager::OnGameResume() {
  pauseOpen_ = false;
  Time::SetTimeScale(1);
  BlackFade->color.a = 1;
  FadeOut();
  // The panel is not deactivated here but left to its handler. While it is still active,
  // HandleDesktopKeys will not open a new pause.
  PausePannel->GetComponent<PausePannelHandler>()->OnPausePannelClose();
  PlayEffect(&AudioClipsSource::GenericButtonClip);
}

// ---- Inventory, dialogue, jump scare

void UIManager::OnInventoryPannelOpen() {
  InventoryPannel->SetActive(true);
  Tweens::Scale(Box(InventoryPannel), 0.7f, kPanelSeconds)
      .SetEase(Ease::InOutBounce)
      .SetUpdate(UpdateMode::Unscaled)
      .OnComplete([] {
        Time::SetTimeScale(0);
        SetHudCanvas(false);
      });
  PlayEffect(&AudioClipsSource::GenericButtonClip);
}

void UIManager::OnInventoryPannelClose() {
  GameObject* panel = InventoryPannel.Get();
  // Time stands at 0 while the box shrinks. The tween must be unscaled, or it would never reach
  // the callback that restarts time.
  Tweens::Scale(Box(InventoryPannel), 0, kPanelSeconds)
      .SetEase(Ease::InOutBounce)
      .SetUpdate(UpdateMode::Unscaled)
      .OnComplete([panel] {
        Time::SetTimeScale(1);
        panel->SetActive(false);
        SetHudCanvas(true);
      });
  PlayEffect(&AudioClipsSource::GenericButtonClip);
}

void UIManager::OpenDialoguePannel() {
  // The canvas goes off before the box grows, and the time scale is not touched, so the level
  // keeps running behind the dialogue.
  SetHudCanvas(false);
  DialoguePannel->SetActive(true);
  Tweens::Scale(Box(DialoguePannel), 1, kPanelSeconds).SetEase(Ease::InOutBounce).SetUpdate(UpdateMode::Unscaled);
}

void UIManager::CloseDialoguePannel() {
  SetHudCanvas(true);
  GameObject* panel = DialoguePannel.Get();
  Tweens::Scale(Box(DialoguePannel), 0, kPanelSeconds)
      .SetEase(Ease::OutBack)
      .SetUpdate(UpdateMode::Unscaled)
      .OnComplete([panel] { panel->SetActive(false); });
}

void UIManager::ActivateJumpScars() {
  GameObject* scare = JumpScar.Get();
  scare->SetActive(true);
  PlayEffect(&AudioClipsSource::JumpScars);
  SetHudCanvas(false);
  // Two unscaled tweens in a row, 0.2 s and 1.2 s, time the whole scare, so slow motion cannot
  // stretch it. The HUD canvas comes back in the last callback.
  Tweens::Scale(scare, 1, 0.2f).SetEase(Ease::Flash).SetUpdate(UpdateMode::Unscaled).OnComplete([scare] {
    // The picture holds: a tween to the scale it already has, only for its length.
    Tweens::Scale(scare, 1, 1.2f).SetUpdate(UpdateMode::Unscaled).OnComplete([scare] {
      scare->SetActive(false);
      SetHudCanvas(true);
    });
  });
}

// ---- The end of a level

TimerScript* UIManager::Timer() const { return TimerObject ? TimerObject->GetComponent<TimerScript>() : nullptr; }

// Tests and sets in one step, so each ending calls it before touching anything else. Nothing here
// clears the latch again; it lasts as long as this manager.
bool UIManager::LatchLevelEnd(const char* operation) {
  if (levelEnded_) {
    Debug::Log(std::string("The level has already ended; ") + operation + " does nothing");
    return false;
  }
  levelEnded_ = true;
  return true;
}

void UIManager::HideHudForLevelEnd() {
  Tweens::Scale(Level().vUi.Get(), 0, kHudHideSeconds);
  // Deactivated outright, so a scale tween still running on the pad cannot bring it back into
  // view.
  Level().PadPanel->SetActive(false);
}

void UIManager::OnLevelCompletePannelShow() {
  if (!LatchLevelEnd("OnLevelCompletePannelShow")) return;
  // What the level earned is counted at the moment it is won: the timer may tick once more
  // while the panel opens.
  CalculateScore();
  // Floored, then kept from going below zero: 12.7 s left pays 12, while -0.02 s floors to -1 and
  // pays 0.
  if (TimerScript* timer = Timer()) UpdateCash(static_cast<int>(std::max(0.0f, std::floor(timer->timeLeft))));

  PlayerCanvas->GetComponent<Canvas>()->SetEnabled(false);
  if (SoundManager* sound = SoundManager::Instance(); sound && AudioClipsSource::Instance)
    sound->StopEffect(AudioClipsSource::Instance->GenericButtonClip);
  // After a win this camera is switched on for level 1 alone; a loss switches it on in whichever
  // level has one.
  if (SelectedLevel() == 1 && Level().Camera) Level().Camera->gameObject()->SetActive(true);
  Destroy(Level().Player.Get());
  Destroy(Level().Doctor.Get());
  HideHudForLevelEnd();
  LevelCompletePannel->SetActive(true);
  Tweens::Scale(Box(LevelCompletePannel), 1, kPanelSeconds).SetEase(Ease::OutBounce).OnComplete([this] {
    FinishLevelComplete();
  });
}

void UIManager::FinishLevelComplete() {
  auto* panel = LevelCompletePannel->GetComponent<LevelCompleteHandler>();
  // Handed over before StartScoreAppearance, so that the differences are in place when the panel
  // begins to show them.
  if (Gdata) panel->SetEarnings(Gdata->TotalScores - scoreAtStart_, Gdata->Cash - cashAtStart_);
  panel->StartScoreAppearance();
  Debug::Log("LEVEL COMPLETE");
  const int level = SelectedLevel();
  // Moves upwards only: replaying level 3 with 7 completed leaves 7. It is settled before
  // SendGameData further down, so the progress is up to date by then.
  if (level >= Gdata->LevelCompleted) Gdata->LevelCompleted = level;
  if (TimerScript* timer = Timer()) timer->LevelCompleteOrFailed = true;
  SendScoreStatistic(*Gdata);
  if (BackendManager* backend = BackendManager::Instance.Get()) backend->SendGameData();
}

void UIManager::OnLevelFailedPannelShow() {
  if (!LatchLevelEnd("OnLevelFailedPannelShow")) return;
  PlayerCanvas->GetComponent<Canvas>()->SetEnabled(false);
  // Declining the time's-up offer arrives here with time at 0, so the level is released before the
  // failed panel opens.
  Time::SetTimeScale(1);
  if (SoundManager* sound = SoundManager::Instance(); sound && AudioClipsSource::Instance)
    sound->StopEffect(AudioClipsSource::Instance->GenericButtonClip);
  Destroy(Level().Doctor.Get());
  Destroy(Level().Dog.Get());
  Destroy(Level().Player.Get());
  HideHudForLevelEnd();
  if (Level().Camera) Level().Camera->gameObject()->SetActive(true);
  LevelFailedPannel->SetActive(true);
  Tweens::Scale(Box(LevelFailedPannel), 1, kPanelSeconds)
      .SetEase(Ease::OutBounce)
      .SetUpdate(UpdateMode::Unscaled)
      .OnComplete([this] { FinishLevelFailed(); });
}

// A loss adds no time bonus and no cash and leaves LevelCompleted alone. Points from steals are
// already in the record, so the total is still sent.
void UIManager::FinishLevelFailed() {
  LevelFailedPannel->GetComponent<levelFailedHandler>()->StartScoreAppearance();
  Debug::Log("LEVEL Failed");
  if (TimerScript* timer = Timer()) timer->LevelCompleteOrFailed = true;
  SendScoreStatistic(*Gdata);
}

// ---- The hooks' listeners

void UIManager::AddListeners() {
  // The events are members of this manager, so they hold `this` no longer than it lives. Call this
  // once: a second round of listeners would handle each event twice.
  OnTimesUp.AddListener([this] { TimesUp(); });
  OnCameraCaught.AddListener([this] { CameraCaught(); });
  OnWatchVideoSuccessfully.AddListener([this] { ExtraTime(); });
}

void UIManager::TimesUp() {
  if (levelEnded_) {
    Debug::Log("The level has already ended; the time's-up offer is not shown");
    return;
  }
  // From here the level goes on in one of two ways: the reward event leads to ExtraTime, or the
  // player declines and the level fails.
  Tweens::Scale(Level().PadPanel.Get(), 0, kPanelSeconds);
  WatchVideoPannel->SetActive(true);
  Tweens::Scale(Box(WatchVideoPannel), 1, 0.35f).SetEase(Ease::OutBack).OnComplete([this] {
    // A level that ended while the offer opened must not be frozen under its result panel.
    if (!levelEnded_) Time::SetTimeScale(0);
  });
}

void UIManager::ExtraTime() {
  if (levelEnded_) {
    Debug::Log("The level has already ended; the video's extra time is not given");
    return;
  }
  if (TimerScript* timer = Timer()) {
    timer->timeLeft = kExtraTimeSeconds;
    timer->clock = false;
  }
  WatchVideoPannel->SetActive(false);
  Tweens::Scale(Level().PadPanel.Get(), 1, kPanelSeconds);
  Time::SetTimeScale(1);
}

void UIManager::CameraCaught() {
  CameraImg->SetActive(true);
  // The latch is not set during the 1.5 s that the picture shows. A level won in that time keeps
  // its win, and the delayed failure finds the latch set and does nothing.
  Invoke("OnLevelFailedPannelShow", 1.5f);
}

bool UIManager::PayWatchVideoReward() {
  if (!Instance) {
    Debug::Log("A rewarded video finished with no level running; its reward is dropped");
    return false;
  }
  // Returning true means that the event was raised; ExtraTime still turns the reward down if the
  // level has ended.
  Instance->OnWatchVideoSuccessfully.Invoke();
  return true;
}

// ---- Navigation

void UIManager::OnNextLevel() {
  GameManager& game = *GameManager::Instance;
  game.SelectedLevel += 1;
  Debug::Log("Game data is " + TextForm(*Gdata));
  Debug::Log("Selected level" + std::to_string(game.SelectedLevel));
  // Winning level 3 selects 4 and makes LevelCompleted at least 3. After the last level the
  // selection is pulled back to that level, which is played again. The log lines above run before
  // this limit and can show one more.
  game.SelectedLevel = std::min(game.SelectedLevel, LevelCompleteHandler::kLastLevel);
  if (Gdata->LevelCompleted < game.SelectedLevel - 1) Gdata->LevelCompleted = game.SelectedLevel - 1;
  game.ChangeScene(SceneNames::GamePlay);
  // A level won during a catch's slow motion must not start the next one slowed.
  Time::SetTimeScale(1);
  PlayEffect(&AudioClipsSource::GenericButtonClip);
}

void UIManager::OnRestartLevel() {
  // The same scene serves each level, and SelectedLevel tells them apart; leaving it unchanged is
  // what makes this a restart.
  GameManager::Instance->ChangeScene(SceneNames::GamePlay);
  Time::SetTimeScale(1);
  PlayEffect(&AudioClipsSource::GenericButtonClip);
}

void UIManager::OnMainMenuButtonClick(std::string sceneName) {
  GameManager::Instance->ChangeScene(std::move(sceneName));
  // The time scale outlives the scene, so leaving a frozen level without this would open the next
  // scene frozen.
  Time::SetTimeScale(1);
  PlayEffect(&AudioClipsSource::GenericButtonClip);
}

// ---- Score and cash

void UIManager::AddScore() { Gdata->TotalScores += 10; }

// 12.25 s left gives 24.5 and adds 24; 12.75 s gives 25.5 and adds 26. Without a timer there is no
// bonus. Each call adds again, and the latch keeps the winning path to one.
void UIManager::CalculateScore() {
  TimerScript* timer = Timer();
  if (!timer) return;
  // nearbyint rounds in the default mode: to nearest, halves to even.
  Gdata->TotalScores += static_cast<int>(std::nearbyint(timer->timeLeft * 2));
}

void UIManager::UpdateCash(int val) { Gdata->Cash += val; }

// ---- Desktop keys

void UIManager::HandleDesktopKeys() {
  if (levelEnded_ || !Input::GetKeyDown(Key::Escape)) return;
  // Tested before the check for plain play, which an open pause would fail, leaving Escape unable
  // to resume.
  if (pauseOpen_) {
    OnGameResume();
    return;
  }
  // Only from plain play: not over the objective, the time's-up offer, the keypad (Escape closes
  // it), an open or closing pause, or a panel that froze the game.
  const bool playing = !ObjectivePannel->activeSelf() && !WatchVideoPannel->activeSelf() &&
                       !(lockUIPanel && lockUIPanel->activeSelf()) && !PausePannel->activeSelf() &&
                       Time::timeScale() > 0;
  // The hint dialog and the inventory are not named in the condition; once open they are covered
  // by the time scale being 0. Slow motion is above 0, so pausing still works in it.
  if (playing) OnGamePausePannelShow();
}

}  // namespace tiptoe
