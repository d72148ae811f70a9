// The aim dot on a small scene: the real 3.2-unit ray from the eye camera every frame, the level's
// context buttons, and the winning throws with the level controller's end cameras.

#include <gtest/gtest.h>

#include "ai/enemy_script.h"
#include "platform/animation/legacy_animation.h"
#include "player_scene.h"

namespace tiptoe {
namespace {

using player_test::kEyeHeight;
using player_test::PlayerScene;

constexpr int kInteractable = interaction::kInteractableLayer;

// A box whose near face is `distance` ahead of the eye.
GameObject* AddAimTarget(PlayerScene& s, const std::string& name, float distance, int layer = kInteractable,
                         const char* tag = "Untagged") {
  // The target is placed by its centre and is half a unit deep, so 0.25 is added to bring its near
  // face to distance.
  return s.AddTarget(name, {0, kEyeHeight, distance + 0.25f}, layer, tag);
}

// Sets the absolute heading rather than adding to it: 0 faces +z, 90 faces +x and -90 faces -x.
void Turn(PlayerScene& s, float yaw) { s.player->transform().SetEulerAngles({0, yaw, 0}); }

bool Red(const PlayerScene& s) { return s.cross->color == ChangePlayerDot::kAimedColor; }
bool White(const PlayerScene& s) { return s.cross->color == ChangePlayerDot::kIdleColor; }

TEST(AimDot, AnInteractableObjectWithinTheRayTurnsTheDotRedAndNamesIt) {
  struct Case {
    float distance;
    int layer;
    bool aimed;
  };
  // The first two cases sit on either side of the 3.2-unit reach. The third is well within it but
  // on layer 0, so it shows that distance alone is not enough.
  for (const Case& c : {Case{3.0f, kInteractable, true}, Case{3.3f, kInteractable, false}, Case{2.0f, 0, false}}) {
    SCOPED_TRACE(c.distance);
    PlayerScene s(1);
    // The tag makes the keypad button a further sign of a hit, as level 1 offers that button for
    // it.
    AddAimTarget(s, "Clock", c.distance, c.layer, interaction::kPinLockTag);
    s.Frame();
    EXPECT_EQ(Red(s), c.aimed);
    EXPECT_EQ(White(s), !c.aimed);
    EXPECT_EQ(s.dotText->text, c.aimed ? "Clock" : "");
    EXPECT_EQ(s.log.Has(LogLevel::Info, "Clock"), c.aimed);
    EXPECT_EQ(s.pinButton->activeSelf(), c.aimed);
  }
}

TEST(AimDot, EachLevelOffersOnlyItsOwnButtons) {
  struct Case {
    int level;
    const char* tag;
    const char* name;
    bool pin, diary, throwing;
  };
  // The keypad and the window are recognized by tag, the diary by object name. An object that
  // matches in one level gets no button in another.
  const Case cases[] = {
      {1, interaction::kPinLockTag, "Keypad", true, false, false},
      {1, "Untagged", interaction::kDiariesName, false, true, false},
      {1, interaction::kThrowTag, "Window", false, false, false},
      {1, "Untagged", "Chair", false, false, false},
      {3, interaction::kThrowTag, "Window", false, false, true},
      {3, interaction::kPinLockTag, "Keypad", false, false, false},
      {3, "Untagged", interaction::kDiariesName, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.name);
    PlayerScene s(c.level);
    AddAimTarget(s, c.name, 2, kInteractable, c.tag);
    s.Frame();
    // The dot reacts to any interactable, even where the level has no button for it.
    EXPECT_TRUE(Red(s));
    EXPECT_EQ(s.pinButton->activeSelf(), c.pin);
    EXPECT_EQ(s.diaryButton->activeSelf(), c.diary);
    EXPECT_EQ(s.aimThrowButton->activeSelf(), c.throwing);
  }
}

TEST(AimDot, ButtonsStayWhileTheRayMovesAcrossInteractablesAndGoTheFrameItLeavesThem) {
  PlayerScene s(1);
  AddAimTarget(s, "Keypad", 2, kInteractable, interaction::kPinLockTag);
  s.AddTarget(interaction::kDiariesName, {2.25f, kEyeHeight, 0}, kInteractable);  // to the right
  // The wall is within reach but keeps the default layer, so to the dot it counts as nothing.
  s.AddTarget("Wall", {-2.25f, kEyeHeight, 0});                                     // to the left
  s.Frame();
  Turn(s, 90);
  s.Frame();
  EXPECT_EQ(s.dotText->text, interaction::kDiariesName);
  // The keypad's button is still on although the aim has moved to the diary, because moving from
  // one interactable to another adds buttons without clearing the earlier ones.
  EXPECT_TRUE(s.pinButton->activeSelf());
  EXPECT_TRUE(s.diaryButton->activeSelf());
  Turn(s, -90);
  s.Frame();
  EXPECT_TRUE(White(s));
  EXPECT_EQ(s.dotText->text, "");
  EXPECT_FALSE(s.pinButton->activeSelf());
  EXPECT_FALSE(s.diaryButton->activeSelf());
}

TEST(AimDot, LogsTheAimedNameOnceEachTimeTheAimMovesOntoAnObject) {
  PlayerScene s(1);
  AddAimTarget(s, "Keypad", 2, kInteractable, interaction::kPinLockTag);
  s.AddTarget(interaction::kDiariesName, {2.25f, kEyeHeight, 0}, kInteractable);  // to the right
  s.AddTarget("Wall", {-2.25f, kEyeHeight, 0});                                     // to the left
  // Many frames pass with the aim at rest, and the name is still logged once.
  s.Run(0.5);
  EXPECT_EQ(s.log.Count(LogLevel::Info, "Keypad"), 1);
  Turn(s, 90);
  s.Run(0.5);
  EXPECT_EQ(s.log.Count(LogLevel::Info, interaction::kDiariesName), 1);
  // One frame on the wall clears the aim, which makes the return to the keypad a new arrival.
  Turn(s, -90);
  s.Frame();
  Turn(s, 0);
  s.Run(0.5);
  EXPECT_EQ(s.log.Count(LogLevel::Info, "Keypad"), 2) << "looking back at it names it again";
}

TEST(AimDot, ADisabledDotFreezesTheDotTheLabelAndTheButtons) {
  PlayerScene s(1);
  AddAimTarget(s, "Keypad", 2, kInteractable, interaction::kPinLockTag);
  s.Frame();
  s.dot->SetEnabled(false);  // as a catch does
  // Nothing is placed behind the player, so a dot that still updated would turn white and clear
  // the label and the button.
  Turn(s, 180);
  s.Run(0.2);
  EXPECT_TRUE(Red(s));
  EXPECT_EQ(s.dotText->text, "Keypad");
  EXPECT_TRUE(s.pinButton->activeSelf());
}

TEST(Rays, TheAimAndTheShotSeeThroughTriggerVolumesUnderTheDefaultSetting) {
  // The loop sets the flag both ways, so this separate check is what ties the false case to the
  // default.
  ASSERT_FALSE(player_test::DefaultRaysHitTriggers());
  for (bool hitTriggers : {false, true}) {
    SCOPED_TRACE(hitTriggers);
    PlayerScene s(5);
    s.engine.System<PhysicsWorld>().raycastsHitTriggers = hitTriggers;
    // The volume stands at z = 1, in front of the target at 2.5. When rays hit triggers it takes
    // both the aim and the shot, and the enemy behind it stays up.
    GameObject* volume = s.AddVolume("DoorVolume", {0, kEyeHeight, 1});
    volume->SetLayer(kInteractable);  // even an aimable one
    GameObject* target = AddAimTarget(s, "Doctor", 2.5f, kInteractable, interaction::kEnemyTag);
    EnemyScript* enemy = target->AddComponent<EnemyScript>();
    s.Frame();
    EXPECT_EQ(s.dotText->text, hitTriggers ? "DoorVolume" : "Doctor");
    s.hands->InjectionThrow();
    EXPECT_TRUE(s.log.Has(LogLevel::Info, hitTriggers ? "DoorVolume Shoot" : "Doctor Shoot"));
    EXPECT_EQ(enemy->knockedOut(), !hitTriggers);
  }
}

// The level's items: item n is named "Item n", far from the player, each with two children.
struct ThrowLevel : PlayerScene {
  std::vector<GameObject*> items;
  explicit ThrowLevel(int level) : PlayerScene(level) {
    for (int n = 0; n < 3; ++n) {
      // The items stand 40 units or more away, out of the ray's reach, so the dot cannot aim at
      // them.
      GameObject* item = AddItem("Item " + std::to_string(n), {40.0f + 5.0f * float(n), 0, 40});
      Make("Part", true, item);
      items.push_back(item);
    }
    Frame();
  }
  // Runs the scene for 2.1 s before looking, so call it after the checks that belong to the moment
  // of the press. Levels count from 1 and endCams from 0.
  bool EndCamerasRolled() {
    Run(2.1);
    return endCams[static_cast<std::size_t>(manager->SelectedLevel - 1)]->activeSelf();
  }
};

TEST(WinningThrow, EachLevelThrowsOnlyOnItsOwnCondition) {
  struct Case {
    int level;
    int stolen;  // index of the item taken before the press, or -1
    bool ends;
  };
  // An item counts as stolen once it is inactive. Level 2 wants item 1 gone, levels 3 and 4 want
  // item 0, and levels 7 and 8 need nothing. Levels 1 and 5 have no throw to win with, even with
  // item 0 taken.
  for (const Case& c : {Case{2, -1, false}, Case{2, 0, false}, Case{2, 1, true}, Case{3, -1, false}, Case{3, 0, true},
                        Case{4, 1, false}, Case{4, 0, true}, Case{7, -1, true}, Case{8, -1, true},
                        Case{5, 0, false}, Case{1, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " stolen " + std::to_string(c.stolen));
    ThrowLevel s(c.level);
    GameObject* thrown = PlayerScene::Make("ThrownObjects", false);
    s.Setting().ThrownObjects = thrown;
    auto* animation = s.items[1]->AddComponent<LegacyAnimation>();
    // With automatic play off, Open can only be running because the press started it.
    animation->playAutomatically = false;
    animation->clips.push_back({"Open", false, {{0, {0, 0, 0}, {0, 0, 0}}, {1, {0, 0, 0}, {0, 90, 0}}}});
    if (c.stolen >= 0) s.items[static_cast<std::size_t>(c.stolen)]->SetActive(false);
    // Switched on by hand, since nothing is aimed at here. The press must neither need the aim nor
    // hide the button.
    s.aimThrowButton->SetActive(true);

    s.dot->ThrowingObjects();
    const bool level2Throw = c.level == 2 && c.ends;
    // Child 1 is the Part that ThrowLevel added after the item's first child. Only the winning
    // throw of level 2 hides it.
    EXPECT_EQ(s.items[2]->transform().GetChild(1)->gameObject()->activeSelf(), !level2Throw);
    EXPECT_EQ(s.log.Has(LogLevel::Info, "Deer Should be walking"), c.level == 3 && c.ends);
    EXPECT_EQ(thrown->activeSelf(), c.level == 4 && c.ends);
    EXPECT_EQ(s.fire->activeSelf(), c.level == 7);
    if (c.level == 7) {
      EXPECT_TRUE(s.fire->GetComponent<ParticleSystem>()->isPlaying());
    }
    EXPECT_EQ(animation->IsPlaying("Open"), c.level == 8);
    EXPECT_TRUE(s.aimThrowButton->activeSelf()) << "the press leaves the button as it is";
    // Checked last because it lets time pass, by which point the one-second clip could have ended.
    EXPECT_EQ(s.EndCamerasRolled(), c.ends);
  }
}

TEST(WinningThrow, ALevelEndsOnceSoLaterPressesDoNothing) {
  {
    ThrowLevel s(7);
    s.dot->ThrowingObjects();
    // Put out by hand, so a second press that still worked would show by lighting it again.
    s.fire->SetActive(false);
    s.dot->ThrowingObjects();
    EXPECT_FALSE(s.fire->activeSelf());
  }
  {
    ThrowLevel s(7);
    s.ui->OnLevelCompletePannelShow();  // the level was won another way
    s.dot->ThrowingObjects();
    EXPECT_FALSE(s.fire->activeSelf());
    // The cameras belong to the throw: a level won another way does not roll them, and the late
    // press does not start them.
    EXPECT_FALSE(s.EndCamerasRolled());
  }
}

}  // namespace
}  // namespace tiptoe
