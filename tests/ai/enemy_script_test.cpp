/*
 * Drives a doctor through patrol, chase, catch and knock-out by stepping frames on the shared
 * fixture's floor, then reads its state, animator history, sounds and log. What it does follows
 * mainly from the distance the player is held at, so tests place the player first and step
 * afterwards. Tagged waypoints must exist before the doctor's first frame, since it gathers its
 * route then. The catch tests build on the same fixture but begin with a chase already running and
 * with hidden props for the death scene to reveal.
 */
#include "ai/enemy_script.h"

#include "ai/enemy_fixture.h"
#include "platform/scenefile/scene_file.h"

namespace tiptoe {
namespace {

using State = EnemyScript::EnemyStates;

class EnemyScriptTest : public aitest::EnemyTest {
 protected:
  // Sets the target before any frame runs. There is no route parameter, because the doctor
  // replaces its waypoints with the tagged objects it finds.
  EnemyScript* Doctor(const Vector3& at) {
    GameObject* body = Body("Doctor", at);
    auto* doctor = body->AddComponent<EnemyScript>();
    doctor->objectToChase = player;
    return doctor;
  }

  // A destroyed object becomes "(gone)", so a dead entry shows up as a mismatch in the comparison
  // instead of being dereferenced.
  static std::vector<std::string> Names(const std::vector<Ref<GameObject>>& objects) {
    std::vector<std::string> names;
    for (const Ref<GameObject>& o : objects) names.push_back(o ? o->name() : "(gone)");
    return names;
  }
};

TEST_F(EnemyScriptTest, TakesItsRouteFromTheActiveEnemyMovementObjectsInSceneFileOrder) {
  const Result<std::vector<GameObject*>> loaded = LoadSceneText(R"({"scene": "Route", "objects": [
      {"name": "Hall", "tag": "EnemyMovement"},
      {"name": "Rooms", "children": [
        {"name": "Kitchen", "tag": "EnemyMovement"},
        {"name": "Cellar", "tag": "EnemyMovement", "active": false},
        {"name": "Lamp"},
        {"name": "Study", "tag": "EnemyMovement"}]},
      {"name": "Porch", "tag": "EnemyMovement"}]})",
                                               "Route.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EnemyScript* doctor = Doctor({0, 0, 0});
  doctor->waypoints.emplace_back(player);  // what the editor had set is replaced
  Frames(1);
  // Children come in their parent's place, so Kitchen and Study stand between Hall and Porch.
  // Cellar is dropped as inactive and Lamp as untagged.
  EXPECT_EQ(Names(doctor->waypoints), (std::vector<std::string>{"Hall", "Kitchen", "Study", "Porch"}));
}

TEST_F(EnemyScriptTest, GoesStraightFromPatrolToChaseUnderEightAndBackAtEight) {
  EnemyScript* doctor = Doctor({0, 0, 0});
  Animator& anim = *doctor->gameObject()->GetComponent<Animator>();
  NavMeshAgent& agent = *doctor->gameObject()->GetComponent<NavMeshAgent>();
  struct Step {
    float distance;
    State state;
    const char* trigger;
    float speed;
  };
  // The order matters, as each row starts from the state the row before left. 7.9 and 8.0 pin the
  // boundary: exactly 8 is already patrol, with no band in which the old state is kept.
  const Step steps[] = {{12, State::Patrolling, "walk", 2.8f},
                        {7.9f, State::Chasing, "run", 3.5f},
                        {8.0f, State::Patrolling, "walk", 2.8f},
                        {3, State::Chasing, "run", 3.5f}};
  for (const Step& s : steps) {
    // With the history emptied, a size of one proves that the switch set a single trigger and
    // passed through no state in between.
    anim.ClearHistory();
    HoldPlayerAt(doctor->gameObject(), s.distance, 1);
    EXPECT_EQ(doctor->currentState, s.state) << "at " << s.distance;
    EXPECT_FLOAT_EQ(agent.speed, s.speed) << "at " << s.distance;
    ASSERT_EQ(anim.History().size(), 1u) << "at " << s.distance;
    EXPECT_EQ(anim.History().front().name, s.trigger);
  }
}

TEST_F(EnemyScriptTest, PatrolsTheTaggedPointsRoundAndRound) {
  Waypoint("P1", {4, 0, 0}, "EnemyMovement");
  Waypoint("P2", {4, 0, 4}, "EnemyMovement");
  EnemyScript* doctor = Doctor({0, 0, 0});
  // More than 25 units from the origin and farther still from both points, so no chase interrupts
  // the round.
  player->transform().SetPosition({-18, 0, -18});
  std::vector<int> visited;
  // Stops at four changes or after 1200 frames, 20 seconds, so a stuck doctor fails the comparison
  // instead of hanging the test.
  for (int frame = 0; frame < 60 * 20 && visited.size() < 4; ++frame) {
    const int before = doctor->currentWaypoint;
    engine.Step(kFrame);
    if (doctor->currentWaypoint != before) visited.push_back(doctor->currentWaypoint);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(EnemyScriptTest, WithNoTaggedPointsItStandsWhereItIs) {
  EnemyScript* doctor = Doctor({2, 0, 2});
  player->transform().SetPosition({-18, 0, -18});
  engine.RunFor(2);
  EXPECT_TRUE(doctor->waypoints.empty());
  EXPECT_LT(Flat(doctor->transform().position(), {2, 0, 2}), 0.01f);
}

TEST_F(EnemyScriptTest, TheFirstDoctorIsTheInstance) {
  EnemyScript* first = Doctor({0, 0, 0});
  Doctor({3, 0, 0});
  // No frame has been stepped, so the instance is already settled when the component is added, and
  // the second doctor does not take it over.
  EXPECT_EQ(EnemyScript::Instance.Get(), first);
}

class DoctorCatchTest : public EnemyScriptTest {
 protected:
  void SetUp() override {
    EnemyScriptTest::SetUp();
    // Props start inactive, so finding one active later proves that the death scene switched it
    // on.
    auto hidden = [](const char* name) {
      GameObject* o = GameObject::Create(name);
      o->SetActive(false);
      return o;
    };
    doctor = Doctor({0, 0, 0});
    doctor->DeadCam = deadCam = hidden("DeadCam");
    doctor->DeadObject = deadObject = hidden("DeadObject");
    doctor->Rashes = rashes = hidden("Rashes");
    doctor->Bloods = {hidden("Blood0"), hidden("Blood1")};
    doctor->BlurImage = blur = hidden("Blur");
    doctor->CameraMovement = cameraMovement = GameObject::Create("CameraMovement");
    // 5 lies inside the chase range of 8 but outside the catch, which the tests trigger at 2.5 or
    // less.
    HoldPlayerAt(doctor->gameObject(), 5, 30);  // chasing, its running sound on
  }

  // Skips events with value zero, so clearing a parameter does not count as setting it.
  int Sets(const char* parameter) const {
    int count = 0;
    for (const AnimatorEvent& e : doctor->anim->History()) count += e.name == parameter && e.value != 0 ? 1 : 0;
    return count;
  }

  EnemyScript* doctor = nullptr;
  GameObject *deadCam = nullptr, *deadObject = nullptr, *rashes = nullptr, *blur = nullptr;
  GameObject* cameraMovement = nullptr;
};

TEST_F(DoctorCatchTest, ACatchAttacksAtOnceAndPlaysItsDeathSceneInRealTimeUnderTheSlowedGame) {
  ASSERT_EQ(Playing("Running"), 1);
  HoldPlayerAt(doctor->gameObject(), 2.5f, 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Attack Kr dia"), 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  EXPECT_EQ(Playing("Running"), 0);
  EXPECT_EQ(Playing("Attack"), 1);
  EXPECT_FALSE(doctor->Check);
  EXPECT_EQ(Sets("slap"), 1);
  EXPECT_FALSE(eyes->activeSelf());
  EXPECT_FALSE(aimDot->enabled());
  EXPECT_TRUE(deadCam->activeSelf());
  EXPECT_TRUE(deadObject->activeSelf());
  // The touch panel is checked after two further frames, unlike the effects above, which are there
  // in the catch's own frame.
  Frames(2);
  EXPECT_FLOAT_EQ(pad->transform().localScale().x, 0);

  // Each step of the scene at its real time; the player may be anywhere by now.
  player->transform().SetPosition({15, 0, 15});
  struct Moment {
    double realSeconds;  // since the catch
    GameObject* shown;
  };
  const Moment moments[] = {{4.5, rashes}, {5.7, doctor->Bloods[0].Get()}, {6.7, doctor->Bloods[1].Get()},
                            {8.7, blur}};
  // The two frames just stepped already count towards the time since the catch.
  double now = 2 * kFrame;
  for (const Moment& m : moments) {
    // Looks 0.1 s before and 0.1 s after each moment. For 4.5 the first run ends at 4.4 and the
    // second at 4.6; for 5.7 it then runs 5.7 - 4.6 - 0.1 = 1.0 s to reach 5.6. Moments must
    // therefore lie at least 0.2 s apart.
    engine.RunFor(m.realSeconds - now - 0.1);
    EXPECT_FALSE(m.shown->activeSelf()) << m.shown->name() << " before " << m.realSeconds;
    engine.RunFor(0.2);
    EXPECT_TRUE(m.shown->activeSelf()) << m.shown->name() << " by " << m.realSeconds;
    now = m.realSeconds + 0.1;
    if (m.shown == rashes) {
      EXPECT_EQ(Playing("Die"), 1);
    }
  }
  engine.RunFor(0.3);  // 9.1 s: the turn began at 7.7 s
  // Euler angles are read back as positive degrees, so -70 appears as 290. At 9.1 s the turn has
  // had 1.4 s, just over its 1.3.
  EXPECT_NEAR(cameraMovement->transform().eulerAngles().z, 290, 0.5f) << "turned to -70 within 1.3 s of real time";
  EXPECT_EQ(log.Count(LogLevel::Info, "Attack Kr dia"), 1);
  EXPECT_EQ(Sets("slap"), 1);
}

TEST_F(DoctorCatchTest, AKnockOutFreezesItsJudgementButTheRepeatingUpdateStillFollowsThePlayer) {
  doctor->DieAnimation();
  doctor->DieAnimation();  // a second shot at the fallen doctor
  EXPECT_EQ(log.Count(LogLevel::Info, "Marna Chahia"), 1);
  EXPECT_EQ(Sets("die"), 1);
  EXPECT_EQ(Playing("Die"), 1);
  // About 5.7 units away, still within chase range, so the following is tested without a catch
  // coming into play.
  player->transform().SetPosition(doctor->transform().position() + Vector3{4, 0, 4});
  engine.RunFor(1.1);
  EXPECT_EQ(doctor->currentState, State::Chasing) << "frozen at what it was";
  EXPECT_LT(Flat(doctor->agent->destination(), player->transform().position()), 0.2f);
  // Well inside catching distance for half a second, so many judgements would have had the chance
  // to catch.
  HoldPlayerAt(doctor->gameObject(), 1, 30);
  EXPECT_TRUE(doctor->Check) << "a knocked-out doctor catches nobody";
  EXPECT_EQ(Sets("slap"), 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace tiptoe
