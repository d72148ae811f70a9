#pragma once
// A small gameplay scene built in code for the player tests: the game manager with the selected
// level, a clip registry, the level controller with ten level records, a UI manager with its
// keypad panel and a working level-complete panel, the level timer (idle until a test gives it
// time), and the player: a kinematic body with a trigger sphere of radius 1 (its reach), an eye
// camera 1.6 above its feet looking along +z, the hold points, PlayerManager and ChangePlayerDot with their HUD buttons. With PlayerBody::Capsule
// the player is shaped as in the gameplay scene instead: a character controller's capsule
// (radius 0.35, height 1.8) and no trigger of its own.
//
// The controller and the UI manager are registered but switched off, so neither runs its level
// opening (cut-scene, objective panel); the tests drive what they need. Physics follows the game's
// default settings, as at start-up.

#include <optional>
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
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/settings/settings_loader.h"
#include "platform/storage/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/change_player_dot.h"
#include "player/grab_things_script.h"
#include "player/interaction_tags.h"
#include "player/player_manager.h"
#include "support/clips.h"
#include "ui/level_complete_handler.h"
#include "ui/ui_manager.h"

namespace tiptoe::player_test {

inline constexpr float kEyeHeight = 1.6f;

inline bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  return glm::length(a - b) < tolerance;
}

// The game's default for whether rays see triggers, as start-up applies it.
inline bool DefaultRaysHitTriggers() {
  Result<Settings> loaded = LoadSettings(std::nullopt, [](const std::string&) { return std::optional<std::string>(); });
  return loaded->GetBool("physics.raycasts_hit_triggers");
}

enum class PlayerBody { ReachSphere, Capsule };

struct PlayerScene {
  Engine engine{EngineSetup{.physics = {.raycastsHitTriggers = DefaultRaysHitTriggers()}}};
  LogCapture log;
  GameData record;
  GameManager* manager = nullptr;
  AudioClipsSource* clips = nullptr;
  GamePlayHandler* handler = nullptr;
  UIManager* ui = nullptr;
  GameObject* player = nullptr;
  GameObject* eye = nullptr;
  GameObject* dest = nullptr;
  GameObject* dest1 = nullptr;
  PlayerManager* hands = nullptr;
  ChangePlayerDot* dot = nullptr;
  GameObject *grabButton, *throwButton, *shootButton, *gun, *injection, *muzzleFlash, *broken;
  GameObject *pinButton, *diaryButton, *aimThrowButton, *fire;
  Image* cross = nullptr;
  Text* dotText = nullptr;
  GameObject *doctor, *chemicalDoctor, *vUi, *padPanel, *keypadPanel, *completePanel;
  std::vector<GameObject*> endCams;
  TimerScript* timer = nullptr;
  int timesUp = 0;  // raises of the UI manager's OnTimesUp

  explicit PlayerScene(int selected, PlayerBody body = PlayerBody::ReachSphere) {
    manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->SelectedLevel = selected;
    clips = GameObject::Create("Clips")->AddComponent<AudioClipsSource>();
    clips->grab = testing::Clip("grab", 0.4f);
    clips->GlassBreak = testing::Clip("GlassBreak", 0.8f);
    clips->Gun = testing::Clip("Gun", 0.3f);
    clips->doorOpen = testing::Clip("doorOpen", 0.7f);
    clips->Die = testing::Clip("Die", 0.5f);
    BuildLevelController();
    BuildUi();
    BuildPlayer(body);
  }

  static GameObject* Make(const std::string& name, bool active = true, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name);
    if (parent) object->transform().SetParent(&parent->transform(), false);
    object->SetActive(active);
    return object;
  }

  LevelSetting& Setting() { return *handler->CurrentLevelSetting(); }

  // A stealable item at `position` with a trigger sphere (its own reach) of `reach`. A throwable
  // one has a solid box, a body without gravity (it rests where placed) and a first child tagged
  // "Thorw". It is added to the level's items.
  GameObject* AddItem(const std::string& name, const Vector3& position, bool throwable = false, float reach = 0.5f) {
    GameObject* item = Make(name);
    item->SetTag(interaction::kItemsToGrabTag);
    item->transform().SetPosition(position);
    auto* volume = item->AddComponent<SphereCollider>();
    volume->radius = reach;
    volume->isTrigger = true;
    item->AddComponent<GrabThingsScript>();
    if (throwable) {
      Make("Glass", true, item)->SetTag(interaction::kThrowTag);
      item->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
      item->AddComponent<Rigidbody>()->useGravity = false;
    } else {
      Make("Label", true, item);  // a first child that is not a throw marker
    }
    Setting().itemsToGet.emplace_back(item);
    return item;
  }

  // A solid box that the aim and the shot can rest on.
  static GameObject* AddTarget(const std::string& name, const Vector3& position, int layer = 0,
                               const char* tag = "Untagged") {
    GameObject* target = Make(name);
    target->transform().SetPosition(position);
    target->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    target->SetLayer(layer);
    target->SetTag(tag);
    return target;
  }

  // A trigger volume standing across the line of sight.
  static GameObject* AddVolume(const std::string& name, const Vector3& position) {
    GameObject* volume = Make(name);
    volume->transform().SetPosition(position);
    auto* box = volume->AddComponent<BoxCollider>();
    box->size = {2, 3, 0.4f};
    box->isTrigger = true;
    return volume;
  }

  // Where the eye is when the player stands at `feet`.
  static Vector3 EyeAt(const Vector3& feet) { return feet + Vector3(0, kEyeHeight, 0); }

  void PlaceAt(const Vector3& feet) { player->transform().SetPosition(feet); }

  void Run(double seconds) { engine.RunFor(seconds); }
  void Frame() { engine.Step(1.0 / 60); }

  int Playing(const char* clip) { return AudioSystem::Current().headless()->CountPlaying(clip); }

 private:
  void BuildLevelController() {
    doctor = Make("Doctor", false);
    chemicalDoctor = Make("ChemicalDoctor", true);
    vUi = Make("vUi");
    vUi->AddComponent<Canvas>();
    padPanel = Make("PadPanel");
    GameObject* controller = Make("GamePlayHandler");
    handler = controller->AddComponent<GamePlayHandler>();
    handler->SetEnabled(false);
    handler->Doctor = doctor;
    handler->ChemicalDoctor = chemicalDoctor;
    handler->vUi = vUi;
    handler->PadPanel = padPanel;
    timer = Make("Timer")->AddComponent<TimerScript>();
    handler->TimerObject = timer->gameObject();
    for (int n = 1; n <= 10; ++n) {
      endCams.push_back(Make("EndCams" + std::to_string(n), false));
      handler->EndCams.emplace_back(endCams.back());
      handler->GameLevel.emplace_back();
    }
  }

  void BuildUi() {
    GameObject* hud = Make("HUD");
    ui = hud->AddComponent<UIManager>();
    ui->SetEnabled(false);
    ui->Gdata = &record;
    ui->TimerObject = handler->TimerObject;
    ui->OnTimesUp.AddListener([this] { ++timesUp; });
    keypadPanel = Make("lockUIPanel", false, hud);
    ui->lockUIPanel = keypadPanel;
    GameObject* canvas = Make("PlayerCanvas", true, hud);
    canvas->AddComponent<Canvas>();
    ui->PlayerCanvas = canvas;
    completePanel = Make("LevelCompletePannel", false, hud);
    Make("Box", true, completePanel)->transform().SetLocalScale(Vector3(0));
    auto* result = completePanel->AddComponent<LevelCompleteHandler>();
    auto button = [&](const char* name) {
      GameObject* b = Make(name, true, completePanel);
      b->AddComponent<Image>()->fillAmount = 0;
      return b;
    };
    result->MainMenuBtn = button("MainMenu");
    result->RestartBtn = button("Restart");
    result->NextLevelBtn = button("Next");
    result->Score = Make("Score", true, completePanel);
    result->ScoreText = Make("ScoreText", false, completePanel)->AddComponent<Text>();
    result->Cash = Make("Cash", true, completePanel);
    result->CashText = Make("CashText", false, completePanel)->AddComponent<Text>();
    ui->LevelCompletePannel = completePanel;
  }

  void BuildPlayer(PlayerBody body) {
    grabButton = Make("GrabButton", false);
    throwButton = Make("ThrowButton", false);
    shootButton = Make("InjectionShootButton", false);
    pinButton = Make("PinButton", false);
    diaryButton = Make("DariesButton", false);
    aimThrowButton = Make("AimThrowButton", false);
    gun = Make("InjectionGun", false);
    injection = Make("EnemyInjection", false);
    muzzleFlash = Make("MuzzleFlash", false);
    muzzleFlash->AddComponent<ParticleSystem>();
    broken = Make("BrokenObject", false);
    fire = Make("Fire", false);
    fire->AddComponent<ParticleSystem>();
    cross = Make("Cross")->AddComponent<Image>();
    dotText = Make("DotText")->AddComponent<Text>();

    player = Make("Player");
    player->SetTag(interaction::kPlayerTag);
    if (body == PlayerBody::Capsule) {
      auto* capsule = player->AddComponent<CharacterController>();
      capsule->radius = 0.35f;
      capsule->height = 1.8f;
      capsule->center = {0, 0.9f, 0};
    } else {
      player->AddComponent<Rigidbody>()->isKinematic = true;
      auto* reach = player->AddComponent<SphereCollider>();
      reach->radius = 1;
      reach->isTrigger = true;
    }
    eye = Make("Eye", true, player);
    eye->SetTag("MainCamera");
    eye->transform().SetLocalPosition({0, kEyeHeight, 0});
    eye->AddComponent<Camera>();
    dest = Make("Dest", true, eye);
    dest->transform().SetLocalPosition({0, -0.6f, 0.4f});
    dest1 = Make("Dest1", true, eye);
    dest1->transform().SetLocalPosition({0.3f, -0.3f, 0.7f});
    handler->Player = player;

    hands = player->AddComponent<PlayerManager>();
    hands->GrabButton = grabButton;
    hands->Dest = dest;
    hands->Dest1 = dest1;
    hands->ThrowButton = throwButton;
    hands->EnemyInjection = injection;
    hands->InjectionShootButton = shootButton;
    hands->InjectionGun = gun;
    hands->MuzzleFlash = muzzleFlash;
    hands->BrokenObject = broken;

    dot = player->AddComponent<ChangePlayerDot>();
    dot->cross = cross;
    dot->DotText = dotText;
    dot->PinButton = pinButton;
    dot->DariesButton = diaryButton;
    dot->ThrowButton = aimThrowButton;
    dot->Fire = fire;
  }
};

}  // namespace tiptoe::player_test
