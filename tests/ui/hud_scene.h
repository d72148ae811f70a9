/*
 * Wires the UI code to a scene without any content files. The constructor creates the manager and
 * clips, then the level, then the HUD, which takes objects from the level and hands others back to
 * it. Tests then drive frames with Run, Frame, RunUntil or StartPlaying and read the outcome
 * through the small accessors. Buttons reach their handlers by component and operation names held
 * as text, so renaming either in the code breaks them without a compile error.
 */
#pragma once
// A small gameplay scene built in code for the UI tests: a game manager on the selected level, a
// clip registry, the level controller with ten 90 s levels and a timer, and the HUD canvas with
// every panel the UI manager opens (each box at scale 0, each panel inactive, as the scene has
// them), the objective text component, the result panels with their filled buttons and the pause
// panel. The UI manager's first frame is the first Step.

#include <string>
#include <vector>

#include "audio/audio_clips_source.h"
#include "core/game_data.h"
#include "core/game_manager.h"
#include "level/gameplay_handler.h"
#include "level/timer_script.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/clips.h"
#include "ui/level_complete_handler.h"
#include "ui/level_failed_handler.h"
#include "ui/objective_handler.h"
#include "ui/pause_pannel_handler.h"
#include "ui/ui_manager.h"
#include "ui/watch_video_handler.h"

namespace tiptoe::ui_test {

// The fixed step of all driving here, in seconds; a run of 0.3 s is about 18 frames.
inline constexpr double kFrame = 1.0 / 60;

struct HudScene {
  // Declared first, so it exists before the constructor body creates objects and is destroyed
  // after the other members.
  Engine engine;
  LogCapture log;
  // Shared by the game manager and the UI manager through pointers, so a change made by either, or
  // by a test, is seen by both. The pointers lead into this struct, so it must stay where it was
  // built.
  GameData data;
  GameManager* game = nullptr;
  AudioClipsSource* clips = nullptr;
  GamePlayHandler* level = nullptr;
  TimerScript* timer = nullptr;
  // Plain pointers to objects made with GameObject::Create; nothing in this struct deletes them.
  GameObject *player = nullptr, *doctor = nullptr, *dog = nullptr, *padPanel = nullptr, *vUi = nullptr,
             *playerCanvas = nullptr, *levelCamera = nullptr, *hud = nullptr;
  UIManager* ui = nullptr;
  ObjectiveHandler* objective = nullptr;
  LevelCompleteHandler* complete = nullptr;
  levelFailedHandler* failed = nullptr;
  PausePannelHandler* pause = nullptr;
  WatchVideoHandler* offer = nullptr;

  // Ten levels and ten objective texts are built, so selected should lie in 1 to 10.
  explicit HudScene(int selected = 3) {
    game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->SelectedLevel = selected;
    game->GData = &data;
    clips = GameObject::Create("Clips")->AddComponent<AudioClipsSource>();
    clips->GamePlayClip = testing::Clip("GamePlayClip", 60);
    clips->GenericButtonClip = testing::Clip("GenericButtonClip", 0.2f);
    clips->JumpScars = testing::Clip("JumpScars", 1.5f);
    clips->typewritterEfect = testing::Clip("typewritterEfect", 0.05f);
    // Must run before BuildHud, which uses the level handler and its timer object.
    BuildLevel();
    BuildHud();
  }

  // ---- building

  static GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* object = GameObject::Create(name);
    if (parent) object->transform().SetParent(&parent->transform(), false);
    object->SetActive(active);
    return object;
  }

  // A UI element of that size at the centre of its parent.
  static GameObject* Element(const std::string& name, GameObject* parent, Vector2 size = {200, 100},
                             Vector2 at = {0, 0}) {
    GameObject* object = Make(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = at;
    return object;
  }

  // Makes a button with a single click call. The target must be the object that carries the named
  // component: the managers object for UIManager, the offer panel for its own handler.
  static GameObject* ButtonTo(const std::string& name, GameObject* parent, GameObject* target, std::string component,
                              std::string operation, Vector2 at = {0, 0}) {
    GameObject* object = Element(name, parent, {200, 80}, at);
    auto* image = object->AddComponent<Image>();
    // Starts empty, so a test that later finds 1 knows the panel's handler filled it.
    image->fillAmount = 0;
    auto* button = object->AddComponent<Button>();
    UiCall call;
    call.target = target;
    call.component = std::move(component);
    call.operation = std::move(operation);
    button->onClick.push_back(call);
    return object;
  }

  // Returns the panel still active; callers add their components and buttons first and then switch
  // it off. The box starts at scale 0, so opening a panel shows up as its scale growing.
  static GameObject* Panel(const std::string& name, GameObject* parent) {
    GameObject* panel = Element(name, parent, {1200, 800});
    GameObject* box = Element("Box", panel, {1000, 700});
    box->transform().SetLocalScale({0, 0, 0});
    return panel;
  }

  // Relies on the box being the first child, which Panel guarantees by creating it at once. Not
  // for the pause panel, which has no box.
  static GameObject* Box(GameObject* panel) { return panel->transform().GetChild(0)->gameObject(); }

  void BuildLevel() {
    player = Make("Player", nullptr, false);
    doctor = Make("Doctor");
    dog = Make("Dog");
    levelCamera = Make("LevelCamera", nullptr, false);
    auto* camera = levelCamera->AddComponent<Camera>();
    // Timer and text are added to an object that is already inactive, so the timer starts switched
    // off.
    GameObject* timerObject = Make("Timer", nullptr, false);
    timer = timerObject->AddComponent<TimerScript>();
    timer->text = timerObject->AddComponent<Text>();
    level = Make("GamePlayHandler")->AddComponent<GamePlayHandler>();
    level->Player = player;
    level->Doctor = doctor;
    level->Dog = dog;
    level->Camera = camera;
    level->TimerObject = timerObject;
    // Gives each level its own start object, Start1 to Start10, so a test can tell which level was
    // set up.
    for (int n = 1; n <= 10; ++n) {
      LevelSetting setting;
      setting.LevelTime = 90;
      setting.PlayerPos = Make("Start" + std::to_string(n));
      level->GameLevel.push_back(setting);
    }
  }

  // Creates the managers object early because the buttons need it as their target, and sets ui and
  // hud before the helpers that fill them in.
  void BuildHud() {
    vUi = Make("vUi");
    vUi->AddComponent<Canvas>();
    padPanel = Make("PadPanel", nullptr, false);
    playerCanvas = Make("PlayerCanvas");
    playerCanvas->AddComponent<Canvas>();
    // The level handler gets these two here and not in BuildLevel, because the objects are made
    // together with the HUD.
    level->vUi = vUi;
    level->PadPanel = padPanel;

    hud = Make("HUD");
    hud->AddComponent<Canvas>();
    hud->AddComponent<RectTransform>()->Stretch();
    // One object carries both UIManager and ObjectiveHandler. It sits outside the HUD, so
    // switching HUD parts off leaves it running.
    GameObject* managers = Make("Managers");
    ui = managers->AddComponent<UIManager>();
    ui->Gdata = &data;
    ui->TimerObject = level->TimerObject;
    ui->PlayerCanvas = playerCanvas;
    ui->WhiteBlub = "WhiteBulb";
    ui->YellowBlub = "YellowBulb";

    GameObject* objectivePanel = Panel("ObjectivePannel", hud);
    objectivePanel->SetActive(false);
    auto* panelText = Element("Text", Box(objectivePanel), {900, 400})->AddComponent<Text>();
    ButtonTo("OK", Box(objectivePanel), managers, "UIManager", "ObjectPannelOKBtnClick", {0, -280});
    ui->ObjectivePannel = objectivePanel;
    objective = managers->AddComponent<ObjectiveHandler>();
    objective->ObjectiveDescriptions = {"Steal the diary", "Find the key", "Take the watch", "Four",  "Five",
                                        "Six",             "Seven",        "Eight",          "Nine",  "Ten"};
    // The objective has two texts: this one inside the panel's box, and the one below under vUi,
    // which stays on screen during play.
    objective->_text = panelText;
    objective->HUDObjective = Element("Objective", vUi)->AddComponent<Text>();
    objective->letterPause = 0.1f;

    BuildResultPanels(managers);
    BuildPause(managers);

    GameObject* offerPanel = Panel("WatchVideoPannel", hud);
    offer = offerPanel->AddComponent<WatchVideoHandler>();
    offer->WatchVideoPannel = offerPanel;
    // The handler sits on the panel itself, so the panel is the target of both offer buttons.
    offer->WatchVideoBtn = ButtonTo("Watch", Box(offerPanel), offerPanel, "WatchVideoHandler", "WatchVideo");
    offer->NoThanksBtn =
        ButtonTo("NoThanks", Box(offerPanel), offerPanel, "WatchVideoHandler", "NoThanksBtnClicked", {0, -150});
    offerPanel->SetActive(false);
    ui->WatchVideoPannel = offerPanel;

    // These panels differ just in name and in the UIManager field that holds them, so the loop
    // pairs a pointer to member with each name and assigns through it.
    for (auto [field, name] : {std::pair{&UIManager::InventoryPannel, "InventoryPannel"},
                               std::pair{&UIManager::DialoguePannel, "DialoguePannel"},
                               std::pair{&UIManager::HintPanel1, "HintPanel1"}}) {
      GameObject* panel = Panel(name, hud);
      panel->SetActive(false);
      ui->*field = panel;
    }
    // Added after the box, so the box stays child 0 and Box still finds it.
    Make("Element", ui->HintPanel1.Get(), false);
    ui->HintPanel = Make("HintPanel", hud, false);
    ui->CameraImg = Make("CameraImg", hud, false);
    ui->JumpScar = Element("JumpScar", hud);
    ui->JumpScar->transform().SetLocalScale({0, 0, 0});
    ui->JumpScar->SetActive(false);
    // Unlike the jump scare image, this one stays active and is hidden by its zero scale alone.
    ui->TvBox = Element("TvBox", hud);
    ui->TvBox->transform().SetLocalScale({0, 0, 0});
    ui->OpenButton = ButtonTo("OpenTv", hud, managers, "UIManager", "OpenTv", {800, 450});
    ui->CloseButton = ButtonTo("CloseTv", hud, managers, "UIManager", "closeTv", {800, 350});
    // The open and close buttons start as opposites: open showing, close hidden, matching a closed
    // TvBox.
    ui->CloseButton->SetActive(false);
    ui->HintButton = Element("HintButton", vUi);
    // Differs from both the WhiteBulb and YellowBulb names set above, so a test can see whether
    // the sprite was changed at all.
    ui->HintButton->AddComponent<Image>()->sprite = "Bulb";
    GameObject* fade = Element("BlackFade", hud);
    ui->BlackFade = fade->AddComponent<Image>();
    fade->SetActive(false);
  }

  // Both panels share FillResultPanel; the Next button is added to the complete panel alone, as a
  // failed level offers no way on. Each panel is switched off last.
  void BuildResultPanels(GameObject* managers) {
    GameObject* completePanel = Panel("LevelCompletePannel", hud);
    complete = completePanel->AddComponent<LevelCompleteHandler>();
    FillResultPanel(*complete, Box(completePanel), managers);
    complete->NextLevelBtn = ButtonTo("Next", Box(completePanel), managers, "UIManager", "OnNextLevel", {300, -250});
    completePanel->SetActive(false);
    ui->LevelCompletePannel = completePanel;

    GameObject* failedPanel = Panel("LevelFailedPannel", hud);
    failed = failedPanel->AddComponent<levelFailedHandler>();
    FillResultPanel(*failed, Box(failedPanel), managers);
    failedPanel->SetActive(false);
    ui->LevelFailedPannel = failedPanel;
  }

  // Takes the common base of the two result handlers, so one routine fills either panel.
  static void FillResultPanel(ResultPanelHandler& panel, GameObject* box, GameObject* managers) {
    GameObject* menu = ButtonTo("MainMenu", box, managers, "UIManager", "OnMainMenuButtonClick", {-300, -250});
    // The argument kind and its text must be set together. ButtonTo makes exactly one call, so
    // index 0 is the right one.
    menu->GetComponent<Button>()->onClick[0].argument = UiCallArgument::String;
    menu->GetComponent<Button>()->onClick[0].stringArgument = "MainMenu";
    panel.MainMenuBtn = menu;
    panel.RestartBtn = ButtonTo("Restart", box, managers, "UIManager", "OnRestartLevel", {0, -250});
    panel.StatsPannel = Element("Stats", box);
    panel.Score = Element("Score", box, {300, 80}, {-200, 100});
    panel.ScoreText = Element("ScoreText", box, {300, 80}, {200, 100})->AddComponent<Text>();
    panel.Cash = Element("Cash", box, {300, 80}, {-200, 0});
    panel.CashText = Element("CashText", box, {300, 80}, {200, 0})->AddComponent<Text>();
    // Labels and numbers start both inactive and at zero scale, so the handler has to switch them
    // on and grow them. The Stats element is left showing.
    for (GameObject* hidden : {panel.Score.Get(), panel.Cash.Get(), panel.ScoreText->gameObject(),
                               panel.CashText->gameObject()}) {
      hidden->transform().SetLocalScale({0, 0, 0});
      hidden->SetActive(false);
    }
  }

  // Built from Element and not Panel: the panel itself is scaled, and its buttons are direct
  // children. Box would return the Resume button here.
  void BuildPause(GameObject* managers) {
    GameObject* panel = Element("PausePannel", hud, {800, 700});
    panel->transform().SetLocalScale({0, 0, 0});
    pause = panel->AddComponent<PausePannelHandler>();
    pause->Resume = ButtonTo("Resume", panel, managers, "UIManager", "OnGameResume", {0, 200});
    pause->MainMenu = ButtonTo("MainMenu", panel, managers, "UIManager", "OnMainMenuButtonClick");
    pause->Restart = ButtonTo("Restart", panel, managers, "UIManager", "OnRestartLevel", {0, -200});
    // The buttons have a zero scale of their own besides the panel's, so they stay invisible until
    // they are scaled up too.
    for (GameObject* button : {pause->Resume.Get(), pause->MainMenu.Get(), pause->Restart.Get()})
      button->transform().SetLocalScale({0, 0, 0});
    panel->SetActive(false);
    ui->PausePannel = panel;
  }

  // ---- reading

  static float ScaleOf(const GameObject* object) { return object->transform().localScale().x; }
  // Unwraps the reference for the pointer form, which reads x alone; the scales set in this scene
  // are equal on all axes.
  static float ScaleOf(const Ref<GameObject>& object) { return ScaleOf(object.Get()); }
  // Needs an Image on the object, which ButtonTo adds.
  static float Fill(const Ref<GameObject>& button) { return button->GetComponent<Image>()->fillAmount; }
  // Reads the canvas of vUi, the in-game controls, and not the one on the HUD object.
  bool HudCanvasOn() const { return vUi->GetComponent<Canvas>()->enabled(); }
  int Playing(const char* clip) { return AudioSystem::Current().headless()->CountPlaying(clip); }

  // ---- driving

  void Run(double seconds) { engine.RunFor(seconds, kFrame); }
  void Frame() { engine.Step(kFrame); }
  // Frames until `done` holds, at most `seconds` of real time; true when it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    // Checks before each frame, so a condition that already holds costs no frame, and once more
    // after the last. A limit of 0.04 s allows three frames and four checks.
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Starts the scene and confirms the objective once its panel is open: the level is playing.
  void StartPlaying() {
    // Lets the objective panel open first, since the call below confirms it directly instead of
    // clicking its button; the second run gives the level time to start.
    Run(0.3);
    ui->ObjectPannelOKBtnClick();
    Run(0.3);
  }
};

}  // namespace tiptoe::ui_test
