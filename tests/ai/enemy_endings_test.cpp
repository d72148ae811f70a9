// The enemies' endings in the gameplay scene's HUD: each catch and the knock-out end on their
// panel through the UI manager, once per level.

#include "ai/enemy_fixture.h"
#include "ai/enemy_script.h"
#include "ai/enemy_wandering.h"
#include "ai/neighbour_ai.h"
#include "ui/level_end_scene.h"

namespace tiptoe {
namespace {

// Plays real enemies against a live UI manager and checks which end panel shows and how long after
// the catch or knock-out. SetUp lays the floor, bakes it and steps one frame, so the scene has
// started before a test adds its enemy. Each test then brings the player into range with
// HoldPlayerAt and runs the engine to just before, then just after, the expected ending. RunFor
// counts real seconds, so a wait kept in game time lasts longer while a catch has slowed the game.
class EnemyEndingTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // Must stay the first member: the references below are bound from it, and members initialise in
  // declaration order.
  ui_test::LevelEndScene scene;
  Engine& engine = scene.s.engine;
  UIManager& ui = *scene.s.ui;
  GameObject* player = scene.s.player;

  void SetUp() override {
    navtest::Floor(-20, -20, 20, 20);
    aitest::AddEnemyClips(*scene.s.clips);
    player->SetActive(true);
    // About 14 units from the origin, where the tests put their enemies, so nothing is chased or
    // caught until a test moves the player.
    player->transform().SetPosition({10, 0, 10});
    aitest::AddEyes(player);
    ASSERT_TRUE(engine.System<NavigationSystem>().Bake().ok);
    engine.Step(kFrame);  // the level's and the HUD's first frame
  }

  template <class Enemy>
  Enemy* Add(const Vector3& at) {
    auto* enemy = aitest::EnemyBody("Enemy", at)->template AddComponent<Enemy>();
    enemy->objectToChase = player;
    return enemy;
  }

  // Places the player again before each step, because a chasing enemy closes the gap while the
  // frame runs. With one frame it gives a single judgement at exactly that distance.
  void HoldPlayerAt(const Component* enemy, float distance, int frames) {
    for (int i = 0; i < frames; ++i) {
      player->transform().SetPosition(enemy->transform().position() + Vector3{distance, 0, 0});
      engine.Step(kFrame);
    }
  }

  bool FailedShown() const { return ui.LevelFailedPannel->activeSelf(); }
  bool CompleteShown() const { return ui.LevelCompletePannel->activeSelf(); }
};

TEST_F(EnemyEndingTest, TheNeighboursCatchFailsTheLevelAfterItsSlowedWaitAndTheGameRunsAtFullSpeedAgain) {
  auto* neighbour = Add<NeighbourAI>({0, 0, 0});
  HoldPlayerAt(neighbour, 3, 20);
  HoldPlayerAt(neighbour, 1, 1);
  // At the catch's time scale of 0.3, 3.6 real seconds are 1.08 of game time and 4.0 are 1.2, so
  // the wait must end between those.
  engine.RunFor(3.6);
  EXPECT_FALSE(ui.LevelEnded());
  engine.RunFor(0.4);
  EXPECT_TRUE(FailedShown());
  EXPECT_FALSE(CompleteShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // The panel takes the player away; the neighbour carries on without it.
  engine.RunFor(3);
  EXPECT_FALSE(neighbour->objectToChase);
  EXPECT_EQ(scene.s.log.CountContaining(LogLevel::Error, ""), 0);
}

TEST_F(EnemyEndingTest, TheDoctorsCatchFailsTheLevelTenPointSevenRealSecondsLater) {
  auto* doctor = Add<EnemyScript>({0, 0, 0});
  HoldPlayerAt(doctor, 5, 20);
  HoldPlayerAt(doctor, 2, 1);
  // 10.5 and 10.9 bracket the ending. A wait in game time would have counted barely 3.3 seconds by
  // then.
  engine.RunFor(10.5);
  EXPECT_FALSE(ui.LevelEnded());
  engine.RunFor(0.4);
  EXPECT_TRUE(FailedShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// The death camera sits wherever the editor left it (the house keeps it at the origin); a catch
// is seen from the player's eyes, wherever it happened.
TEST_F(EnemyEndingTest, EachCatchIsSeenFromWhereThePlayersEyesWere) {
  GameObject* eyes = player->transform().GetChild(0)->gameObject();
  // A turned player makes the rotation check count: a camera left unrotated would not match.
  player->transform().SetEulerAngles({0, 130, 0});
  for (const bool doctor : {false, true}) {
    SCOPED_TRACE(doctor ? "the doctor" : "the neighbour");
    GameObject* deathCamera = GameObject::Create("DeadCam");
    deathCamera->SetActive(false);
    Component* enemy;
    if (doctor) {
      auto* e = Add<EnemyScript>({0, 0, 0});
      e->DeadCam = deathCamera;
      enemy = e;
    } else {
      auto* e = Add<NeighbourAI>({0, 0, 0});
      e->Deadcam = deathCamera;
      enemy = e;
    }
    HoldPlayerAt(enemy, 5, 20);
    HoldPlayerAt(enemy, doctor ? 2.0f : 1.0f, 1);
    engine.RunFor(0.2);
    const Vector3 eyesAt = eyes->transform().position();
    ASSERT_TRUE(deathCamera->activeSelf());
    EXPECT_LT(glm::length(deathCamera->transform().position() - eyesAt), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value; 0.9999 allows
    // about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(deathCamera->transform().rotation(), eyes->transform().rotation())), 0.9999f);
    // Clears the first enemy and gives the player its eyes back, so the next pass has one enemy
    // and a view to copy.
    GameObject::Destroy(enemy->gameObject());
    eyes->SetActive(true);
    engine.Step(kFrame);
  }
}

TEST_F(EnemyEndingTest, TheKnockOutCompletesTheLevelTwoRealSecondsLater) {
  auto* doctor = Add<EnemyScript>({0, 0, 0});
  HoldPlayerAt(doctor, 5, 20);
  doctor->DieAnimation();
  Time::SetTimeScale(0.3f);  // real time: whatever the game's pace
  // 2.1 real seconds at 0.3 are just 0.63 of game time, so a wait in scaled time would still be
  // running at the last check.
  engine.RunFor(1.9);
  EXPECT_FALSE(ui.LevelEnded());
  engine.RunFor(0.2);
  EXPECT_TRUE(CompleteShown());
  EXPECT_FALSE(FailedShown());
}

TEST_F(EnemyEndingTest, AClownDieFollowedByACatchShowsOnlyTheFirstPanel) {
  auto* neighbour = Add<NeighbourAI>({0, 0, 0});
  HoldPlayerAt(neighbour, 3, 20);
  neighbour->ClownDie();
  HoldPlayerAt(neighbour, 1, 1);
  // Runs far past the catch's ending of about four seconds, leaving time for a late completion
  // panel to show if it could.
  engine.RunFor(15);
  EXPECT_TRUE(FailedShown());
  EXPECT_FALSE(CompleteShown());
}

TEST_F(EnemyEndingTest, AKnockOutAfterTheDoctorsCatchIsTooLate) {
  auto* doctor = Add<EnemyScript>({0, 0, 0});
  HoldPlayerAt(doctor, 5, 20);
  HoldPlayerAt(doctor, 2, 1);
  engine.RunFor(1);
  // One second in, a knock-out's two-second ending would come at 3 s, well ahead of the catch's
  // 10.7 s, so it has to be refused at the call. The absent log line below shows that it was.
  doctor->DieAnimation();
  engine.RunFor(12);
  EXPECT_TRUE(FailedShown());
  EXPECT_FALSE(CompleteShown());
  EXPECT_EQ(scene.s.log.Count(LogLevel::Info, "Marna Chahia"), 0);
}

TEST_F(EnemyEndingTest, TheWanderingEnemysCatchFailsTheLevelOnceItsSceneHasPlayed) {
  auto* wanderer = Add<EnemyWandering>({0, 0, 0});
  GameObject* catchScene = GameObject::Create("CatchScene");
  catchScene->transform().SetParent(&wanderer->transform(), false);
  catchScene->SetActive(false);
  HoldPlayerAt(wanderer, 1.5f, 1);
  EXPECT_FALSE(scene.s.vUi->activeSelf());
  EXPECT_FALSE(player->activeSelf());
  // 7.8 and 8.2 seconds bracket the end of the catch scene.
  engine.RunFor(7.8);
  EXPECT_FALSE(ui.LevelEnded());
  engine.RunFor(0.4);
  EXPECT_TRUE(FailedShown());
}

}  // namespace
}  // namespace tiptoe
