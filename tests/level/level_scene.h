#pragma once
// A small gameplay scene built in code for the level-control tests: a game manager with the
// selected level, a clip registry, the shared characters and HUD objects, one cut-scene rig, one
// end rig and one start marker per level, a timer object with its text, and the level controller
// over them. Player, touch panel and timer start inactive, as in the game's scene.
//
// The UI manager is the real one with the objects its hand-over and its two endings touch (the
// objective, result and offer panels, the player's canvas). It is disabled, so its own HUD
// start-up does not run and OnTimesUp has only the listeners a test adds.

#include <cmath>
#include <string>
#include <vector>

#include "audio/audio_clips_source.h"
#include "core/game_manager.h"
#include "level/gameplay_handler.h"
#include "level/timer_script.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/clips.h"
#include "ui/level_complete_handler.h"
#include "ui/level_failed_handler.h"
#include "ui/ui_manager.h"

namespace tiptoe::level_test {

inline bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-3f; }

// Where the start marker of level n stands and how it faces.
inline Vector3 StartPosition(int level) { return {float(level), 0, 2.0f * float(level)}; }
inline Vector3 StartAngles(int level) { return {0, 10.0f * float(level), 0}; }

struct LevelScene {
  Engine engine;
  LogCapture log;
  GameManager* manager = nullptr;
  AudioClipsSource* clips = nullptr;
  GameObject* player = nullptr;
  GameObject* padPanel = nullptr;
  GameObject* vUi = nullptr;
  GameObject* doctor = nullptr;
  GameObject* timerObject = nullptr;
  TimerScript* timer = nullptr;
  Text* timerText = nullptr;
  std::vector<GameObject*> cutCams, endCams, starts;
  GamePlayHandler* handler = nullptr;
  GameData progress;
  UIManager* ui = nullptr;
  int timesUp = 0;  // raises of the UI manager's OnTimesUp

  // Level `selected` of `levels` (each with 90 s and its own start marker); the controller's first
  // frame is the first Step.
  explicit LevelScene(int selected, int levels = 10) {
    manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->SelectedLevel = selected;
    clips = GameObject::Create("Clips")->AddComponent<AudioClipsSource>();
    clips->GamePlayClip = testing::Clip("GamePlayClip", 60);
    clips->Angry = testing::Clip("Angry", 1);
    clips->boyScream = testing::Clip("boyScream", 1);
    clips->Fire = testing::Clip("Fire", 1);
    clips->Laptop = testing::Clip("Laptop", 1);
    player = Make("Player", false);
    padPanel = Make("PadPanel", false);
    vUi = Make("vUi", true);
    doctor = Make("Doctor", false);
    doctor->transform().SetPosition({-5, 0, -5});
    timerObject = Make("Timer", false);
    timer = timerObject->AddComponent<TimerScript>();
    timerText = timerObject->AddComponent<Text>();
    timerText->text = "--:--";
    timer->text = timerText;

    AddHud();

    GameObject* controller = GameObject::Create("GamePlayHandler");
    handler = controller->AddComponent<GamePlayHandler>();
    handler->Player = player;
    handler->PadPanel = padPanel;
    handler->vUi = vUi;
    handler->Doctor = doctor;
    handler->TimerObject = timerObject;
    for (int n = 1; n <= levels; ++n) {
      const std::string suffix = std::to_string(n);
      cutCams.push_back(Make("CutCams" + suffix, false));
      endCams.push_back(Make("EndCams" + suffix, false));
      GameObject* start = Make("Start" + suffix, true);
      start->transform().SetPosition(StartPosition(n));
      start->transform().SetEulerAngles(StartAngles(n));
      starts.push_back(start);
      handler->CutCams.push_back(cutCams.back());
      handler->EndCams.push_back(endCams.back());
      LevelSetting setting;
      setting.LevelTime = 90;
      setting.PlayerPos = start;
      handler->GameLevel.push_back(setting);
    }
  }

  void AddHud() {
    GameObject* hud = GameObject::Create("UI");
    ui = hud->AddComponent<UIManager>();
    ui->SetEnabled(false);
    ui->Gdata = &progress;
    ui->TimerObject = timerObject;
    ui->PlayerCanvas = Make("PlayerCanvas", true);
    ui->PlayerCanvas->AddComponent<Canvas>();
    ui->ObjectivePannel = Panel("ObjectivePannel", true);
    ui->WatchVideoPannel = Panel("WatchVideoPannel", false);
    ui->LevelCompletePannel = Panel("LevelCompletePannel", false);
    auto* complete = ui->LevelCompletePannel->AddComponent<LevelCompleteHandler>();
    complete->NextLevelBtn = ResultButton("Next");
    FillResultPanel(*complete);
    ui->LevelFailedPannel = Panel("LevelFailedPannel", false);
    FillResultPanel(*ui->LevelFailedPannel->AddComponent<levelFailedHandler>());
    ui->OnTimesUp.AddListener([this] { ++timesUp; });
  }

  // A panel whose child 0 is the box that scales in.
  static GameObject* Panel(const std::string& name, bool active) {
    GameObject* panel = Make(name, active);
    Make(name + "Box", true)->transform().SetParent(&panel->transform());
    return panel;
  }
  static GameObject* ResultButton(const std::string& name) {
    GameObject* button = Make(name, true);
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    return button;
  }
  static void FillResultPanel(ResultPanelHandler& panel) {
    panel.MainMenuBtn = ResultButton("MainMenu");
    panel.RestartBtn = ResultButton("Restart");
    panel.Score = Make("Score", false);
    panel.ScoreText = Make("ScoreText", false)->AddComponent<Text>();
    panel.Cash = Make("Cash", false);
    panel.CashText = Make("CashText", false)->AddComponent<Text>();
  }

  bool CompleteShown() const { return ui->LevelCompletePannel->activeSelf(); }
  bool FailedShown() const { return ui->LevelFailedPannel->activeSelf(); }

  static GameObject* Make(const std::string& name, bool active) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(active);
    return object;
  }

  LevelSetting& Setting(int level) { return handler->GameLevel[static_cast<std::size_t>(level - 1)]; }

  bool PlayerAtStartOf(int level) const {
    return Near(player->transform().position(), StartPosition(level)) &&
           Near(player->transform().eulerAngles(), StartAngles(level));
  }

  int Playing(const char* clip) { return AudioSystem::Current().headless()->CountPlaying(clip); }

  // Real seconds in frames of 1/60 s: with the time scale at s, scaled time runs s times as fast.
  void Run(double seconds) { engine.RunFor(seconds); }
};

}  // namespace tiptoe::level_test
