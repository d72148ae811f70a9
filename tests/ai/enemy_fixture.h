#pragma once
// A small walkable floor with a player, the level controller's HUD and touch panel, a clip
// registry and the sound manager, and helpers to put enemies on it and step frames.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/audio_clips_source.h"
#include "audio/sound_manager.h"
#include "level/gameplay_handler.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/navigation_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/storage/prefs.h"
#include "player/change_player_dot.h"
#include "support/clips.h"

namespace tiptoe::aitest {

// An enemy body: navigation agent, animator and rigid body, standing at `at`.
inline GameObject* EnemyBody(const std::string& name, const Vector3& at) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  auto* agent = o->AddComponent<NavMeshAgent>();
  agent->angularSpeed = 720;
  agent->acceleration = 30;
  o->AddComponent<Animator>();
  o->AddComponent<Rigidbody>()->isKinematic = true;
  return o;
}

// The player's first child: the first-person camera the catches switch off.
inline GameObject* AddEyes(GameObject* player) {
  GameObject* eyes = GameObject::Create("Eyes");
  eyes->transform().SetParent(&player->transform(), false);
  eyes->transform().SetLocalPosition({0, 1.6f, 0});
  eyes->AddComponent<Camera>();
  return eyes;
}

// The clips the enemies play, in the scene's registry.
inline void AddEnemyClips(AudioClipsSource& registry) {
  registry.Running = testing::Clip("Running", 60);
  registry.LevelFail = testing::Clip("LevelFail", 2);
  registry.Attack = testing::Clip("Attack", 1);
  registry.Die = testing::Clip("Die", 1);
}

class EnemyTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  Engine engine;
  LogCapture log;
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  GameObject* player = nullptr;
  GameObject* eyes = nullptr;  // the player's first child, the first-person camera
  ChangePlayerDot* aimDot = nullptr;
  GameObject* hud = nullptr;
  GameObject* pad = nullptr;
  GamePlayHandler* level = nullptr;

  void SetUp() override {
    navtest::Floor(-20, -20, 20, 20);
    GameObject* clips = GameObject::Create("Clips");
    AddEnemyClips(*clips->AddComponent<AudioClipsSource>());

    player = GameObject::Create("Player");
    player->transform().SetPosition({10, 0, 10});
    eyes = AddEyes(player);
    aimDot = player->AddComponent<ChangePlayerDot>();
    hud = GameObject::Create("HUD");
    pad = GameObject::Create("PadPanel");

    // The level controller only as the directory of the level's objects: it does not set a
    // level up here.
    GameObject* controller = GameObject::Create("Level");
    level = controller->AddComponent<GamePlayHandler>();
    level->SetEnabled(false);
    level->Player = player;
    level->vUi = hud;
    level->PadPanel = pad;
    ASSERT_TRUE(navigation.Bake().ok) << navigation.lastBake().error;
  }

  GameObject* Body(const std::string& name, const Vector3& at) { return EnemyBody(name, at); }

  GameObject* Waypoint(const std::string& name, const Vector3& at, const std::string& tag = "Untagged") {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    return o;
  }

  // Puts the player `distance` from `enemy` along +x, at the enemy's height.
  void PlacePlayer(const GameObject* enemy, float distance) {
    player->transform().SetPosition(enemy->transform().position() + Vector3{distance, 0, 0});
  }

  // Steps `frames` frames, putting the player `distance` from the enemy before each.
  void HoldPlayerAt(const GameObject* enemy, float distance, int frames) {
    for (int i = 0; i < frames; ++i) {
      PlacePlayer(enemy, distance);
      engine.Step(kFrame);
    }
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }

  HeadlessMixer& Mixer() { return *AudioSystem::Current().headless(); }
  int Playing(const char* clip) { return Mixer().CountPlaying(clip); }

  // How many times `parameter` was set on `anim` in frame `frame`.
  static int SetsInFrame(const Animator& anim, const std::string& parameter, std::uint64_t frame) {
    int n = 0;
    for (const AnimatorEvent& e : anim.History())
      if (e.name == parameter && e.frame == frame && e.value != 0) ++n;
    return n;
  }

  static float Flat(Vector3 a, Vector3 b) {
    a.y = b.y = 0;
    return glm::distance(a, b);
  }
};

}  // namespace tiptoe::aitest
