// Stealing, throwing and the injection gun on a small scene: the player's and the items' real
// trigger volumes, real ray casts, frames of explicit length.

#include <gtest/gtest.h>

#include "ai/enemy_script.h"
#include "platform/frame/time.h"
#include "player_scene.h"

namespace tiptoe {
namespace {

using player_test::Near;
using player_test::PlayerScene;

const Vector3 kAway{0, 0, -20};
const Vector3 kItemSpot{0, 0, 1.2f};  // within the player's reach (1) plus the item's (0.5)

// The player stands away for the first frame, then walks up to the item and stays a few steps.
void WalkUp(PlayerScene& s, const Vector3& to = {0, 0, 0}) {
  s.PlaceAt(kAway);
  s.Frame();
  s.PlaceAt(to);
  s.Run(0.1);
}

TEST(Stealing, AnItemArmsOnlyWhenItsOwnVolumeHasSeenThePlayer) {
  using player_test::PlayerBody;
  struct Case {
    const char* playerTag;
    PlayerBody body;
    Vector3 standAt;  // within reach of the item
    bool armed;
  };
  // The capsule case stands nearer because it has no reach sphere. At z = 0.5 the item's centre is
  // about 0.78 from the capsule's axis, within 0.35 + 0.5 = 0.85; from the origin it would be
  // about 1.25 away.
  for (const Case& c : {Case{"Player", PlayerBody::ReachSphere, {0, 0, 0}, true},
                        Case{"Untagged", PlayerBody::ReachSphere, {0, 0, 0}, false},
                        Case{"Player", PlayerBody::Capsule, {0, 0, 0.5f}, true}}) {
    SCOPED_TRACE(std::string(c.playerTag) + (c.body == PlayerBody::Capsule ? " capsule" : " sphere"));
    PlayerScene s(3, c.body);
    GameObject* item = s.AddItem("Vase", kItemSpot);
    s.player->SetTag(c.playerTag);
    WalkUp(s, c.standAt);
    // This holds for the untagged player as well, so being in reach is logged whether or not the
    // item is armed.
    EXPECT_GE(s.log.Count(LogLevel::Info, "item available"), 3) << "once per physics step in reach";
    EXPECT_EQ(item->GetComponent<GrabThingsScript>()->GrabMe, c.armed);
    EXPECT_EQ(s.hands->grabItem, c.armed);
    EXPECT_EQ(s.grabButton->activeSelf(), c.armed);
    EXPECT_EQ(s.log.Has(LogLevel::Info, "ready to Steal item"), c.armed);
    EXPECT_EQ(s.hands->GrabObj.Get(), c.armed ? item : nullptr);
  }
}

TEST(Stealing, LeavingReachDisarmsAndHidesTheButtonButKeepsTheLastItem) {
  PlayerScene s(3);
  GameObject* item = s.AddItem("Vase", kItemSpot);
  WalkUp(s);
  ASSERT_TRUE(s.grabButton->activeSelf());
  s.PlaceAt(kAway);
  s.Run(0.05);
  EXPECT_FALSE(s.hands->grabItem);
  EXPECT_FALSE(s.grabButton->activeSelf());
  EXPECT_FALSE(item->GetComponent<GrabThingsScript>()->GrabMe);
  // GrabObj still names the last item after leaving, so it cannot be used to tell whether
  // something is in reach; grabItem does that.
  EXPECT_EQ(s.hands->GrabObj.Get(), item);
}

TEST(Stealing, AnOrdinaryItemFliesToDestAndIsGoneOnePointTwoRealSecondsAfterThePress) {
  PlayerScene s(3);
  GameObject* item = s.AddItem("Vase", kItemSpot);
  // A second item far out of reach makes the count go from 2 to 1, so the steal is not also the
  // level's last.
  s.AddItem("Clock", {30, 0, 30});
  WalkUp(s);
  ASSERT_EQ(s.hands->itemToSteal, 2);
  Time::SetTimeScale(0.3f);  // a real-time wait runs on in slow motion
  const Vector3 dest = s.dest->transform().position();
  // Dest is at (0, 1.0, 0.4) and the vase at (0, 0, 1.2), so the flight starts about 1.28 away.
  const float startGap = glm::length(item->transform().position() - dest);

  s.hands->GrabItem();
  EXPECT_FALSE(s.grabButton->activeSelf());
  EXPECT_FALSE(s.hands->grabItem);
  EXPECT_EQ(s.hands->itemToSteal, 1);
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "item Grabbed"));
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "VaseObject Name"));
  EXPECT_EQ(s.record.TotalScores, 10);
  s.Frame();
  EXPECT_EQ(s.Playing("grab"), 1);

  // With the frame before it, this reaches about 1.17 s, just short of the removal at 1.2 s; the
  // 0.1 s run below passes it.
  s.Run(1.15);
  ASSERT_TRUE(item->activeSelf());
  const float gap = glm::length(item->transform().position() - dest);
  EXPECT_LT(gap, startGap);
  EXPECT_GT(gap, 0.05f) << "the 1.9 s flight is still under way";
  s.Run(0.1);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_FALSE(s.grabButton->activeSelf());
  Time::SetTimeScale(1);
}

TEST(Stealing, TheItemRemovedIsTheOnePressedEvenWhenAnotherIsInReachByThen) {
  PlayerScene s(3);
  GameObject* vase = s.AddItem("Vase", kItemSpot);
  // About 6.1 from the player at the origin, beyond the combined reach of 1.5, so only the vase is
  // armed at first.
  GameObject* clock = s.AddItem("Clock", {6, 0, 1.2f});
  WalkUp(s);
  s.hands->GrabItem();
  s.PlaceAt({6, 0, 0});
  s.Run(0.5);
  // The current item has changed while the vase's removal is pending. The wait must therefore keep
  // the item it was started for instead of reading GrabObj when it ends.
  ASSERT_EQ(s.hands->GrabObj.Get(), clock);
  s.Run(0.8);
  EXPECT_FALSE(vase->activeSelf());
  EXPECT_TRUE(clock->activeSelf());
  s.Run(0.1);  // the end of the wait hid the button; the clock in reach shows it again
  EXPECT_TRUE(s.grabButton->activeSelf());
  s.hands->GrabItem();
  EXPECT_EQ(s.hands->itemToSteal, 0);
  EXPECT_EQ(s.record.TotalScores, 20);
}

TEST(Stealing, AStolenItemIsNeitherArmedNorCountedAgainWhileItsFlightStillOverlapsThePlayer) {
  PlayerScene s(3);
  GameObject* item = s.AddItem("Vase", kItemSpot);
  s.AddItem("Clock", {30, 0, 30});
  WalkUp(s);
  s.hands->GrabItem();
  // Clears the lines logged before the steal, so that the check below sees only what the flight
  // produces.
  s.log.Clear();
  s.Run(0.6);
  ASSERT_TRUE(item->activeSelf());
  EXPECT_FALSE(s.hands->grabItem);
  EXPECT_FALSE(s.grabButton->activeSelf());
  EXPECT_FALSE(s.log.Has(LogLevel::Info, "item available"));
  // A second press during the flight must change neither the count nor the score, or one vase
  // would pay twice.
  s.hands->GrabItem();
  EXPECT_EQ(s.hands->itemToSteal, 1);
  EXPECT_EQ(s.record.TotalScores, 10);
}

// Each scene has its own block, so the first engine is destroyed before the second is built. The
// cases differ only in whether the level has an item, which decides if an empty press makes a
// sound.
TEST(Stealing, TheButtonIsSilentInALevelWithoutItemsAndOnlySoundsWithNothingArmed) {
  {
    PlayerScene s(3);
    s.Frame();
    s.hands->GrabItem();
    s.Frame();
    EXPECT_EQ(s.Playing("grab"), 0);
  }
  {
    PlayerScene s(3);
    s.AddItem("Vase", {30, 0, 30});
    s.Frame();
    s.hands->GrabItem();
    s.Frame();
    EXPECT_EQ(s.Playing("grab"), 1);
    EXPECT_EQ(s.hands->itemToSteal, 1);
    EXPECT_FALSE(s.log.Has(LogLevel::Info, "item Grabbed"));
    EXPECT_EQ(s.record.TotalScores, 0);
  }
}

TEST(Stealing, InTheGunLevelsTheFirstStealHidesTheItemAndHandsOverTheGun) {
  for (int level : {5, 6, 10}) {
    SCOPED_TRACE(level);
    PlayerScene s(level);
    // The bottle is throwable on purpose: it shows that in these levels handing over the gun takes
    // precedence over carrying the item to Dest1.
    GameObject* item = s.AddItem("Bottle", kItemSpot, /*throwable=*/true);
    const Vector3 where = item->transform().position();
    WalkUp(s);
    s.hands->GrabItem();
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(s.grabButton->activeSelf());
    EXPECT_TRUE(s.gun->activeSelf());
    EXPECT_TRUE(s.shootButton->activeSelf());
    EXPECT_FALSE(s.throwButton->activeSelf());
    // Longer than the 0.6 s glide of a carried item, so a carry started by mistake would have
    // moved the bottle.
    s.Run(0.7);
    EXPECT_TRUE(Near(item->transform().position(), where)) << "nothing else moves";
    EXPECT_EQ(item->transform().parent(), nullptr);
  }
}

// A vase as the level's first item (placed and turned far away) and a throwable bottle in reach.
struct ThrowScene : PlayerScene {
  // Declaration order matters: members are initialised in this order and AddItem appends to the
  // level's items, so the vase comes first and is the one that a throw breaks.
  GameObject* vase = AddItem("Vase", {20, 0.5f, 20});
  GameObject* bottle = AddItem("Bottle", kItemSpot, /*throwable=*/true);
  explicit ThrowScene(int level = 4) : PlayerScene(level) {
    vase->transform().SetEulerAngles({0, 30, 0});
    WalkUp(*this);
  }
};

TEST(Throwing, AThrowableIsCarriedAtDest1WithTheThrowButton) {
  ThrowScene s;
  // Read once, because the player stands still: Dest1 stays at (0.3, 1.3, 0.7).
  const Vector3 hold = s.dest1->transform().position();
  s.hands->GrabItem();
  EXPECT_TRUE(s.throwButton->activeSelf());
  EXPECT_EQ(s.bottle->transform().parent(), &s.dest1->transform());
  EXPECT_FALSE(s.bottle->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(s.bottle->GetComponent<Rigidbody>()->useGravity);
  s.Run(0.3);
  EXPECT_FALSE(Near(s.bottle->transform().position(), hold, 0.01f)) << "the 0.6 s glide is under way";
  s.Run(0.4);
  EXPECT_TRUE(Near(s.bottle->transform().position(), hold));
  EXPECT_TRUE(s.bottle->activeSelf()) << "a carried item is not removed";
  EXPECT_FALSE(s.grabButton->activeSelf()) << "what is carried in reach is not offered again";
  // The first press took the count from 2 to 1; pressing again with the bottle in hand must not
  // lower it further.
  s.hands->GrabItem();
  EXPECT_EQ(s.hands->itemToSteal, 1);
}

TEST(Throwing, AThrowLandsFiveUnitsAheadSwapsTheDoctorAndBreaksTheFirstItemOneSecondLater) {
  ThrowScene s;
  // Turning the player away from the default +z shows that the throw follows his facing and not a
  // fixed world axis.
  s.player->transform().SetEulerAngles({0, 90, 0});  // facing +x
  s.hands->GrabItem();
  s.Run(0.7);
  const Vector3 carried = s.bottle->transform().position();
  Time::SetTimeScale(0.3f);

  s.hands->ThrowPickAble();
  EXPECT_TRUE(Near(s.bottle->transform().position(), carried + Vector3(5, 0, 0)));
  EXPECT_EQ(s.bottle->transform().parent(), nullptr);
  EXPECT_TRUE(s.bottle->GetComponent<Rigidbody>()->useGravity);
  EXPECT_TRUE(s.bottle->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(s.throwButton->activeSelf());
  EXPECT_FALSE(s.chemicalDoctor->activeSelf());
  EXPECT_TRUE(s.doctor->activeSelf());
  s.Frame();
  EXPECT_EQ(s.Playing("GlassBreak"), 1);

  // Checks at about 0.92 s and 1.07 s bracket the one-second delay. With time at 0.3, a scaled
  // delay would still be running at the second check.
  s.Run(0.9);
  EXPECT_TRUE(s.vase->activeSelf());
  EXPECT_FALSE(s.broken->activeSelf());
  EXPECT_LT(s.bottle->transform().position().y, carried.y) << "it falls from where it jumped to";
  s.Run(0.15);
  EXPECT_FALSE(s.vase->activeSelf());
  EXPECT_TRUE(s.broken->activeSelf());
  // The broken object takes over the vase's position and rotation. Both were set away from the
  // defaults, so an object that was merely switched on would fail.
  EXPECT_TRUE(Near(s.broken->transform().position(), {20, 0.5f, 20}));
  EXPECT_TRUE(Near(s.broken->transform().eulerAngles(), {0, 30, 0}));
  Time::SetTimeScale(1);
}

TEST(Throwing, WithNothingCarriedTheThrowDoesNothingAndWithoutItemsNothingBreaks) {
  {
    ThrowScene s;
    // Switched on by hand so that a change would show: a throw with something in hand hides this
    // button.
    s.throwButton->SetActive(true);
    s.hands->ThrowPickAble();
    s.Run(1.2);
    EXPECT_TRUE(s.throwButton->activeSelf());
    EXPECT_TRUE(s.chemicalDoctor->activeSelf());
    EXPECT_FALSE(s.doctor->activeSelf());
    EXPECT_FALSE(s.broken->activeSelf());
  }
  {
    ThrowScene s;
    s.hands->GrabItem();
    // Emptied after the grab, so the bottle is still carried and thrown but there is no first item
    // left to break.
    s.Setting().itemsToGet.clear();
    s.hands->ThrowPickAble();
    s.Run(1.2);
    EXPECT_FALSE(s.broken->activeSelf());
    EXPECT_TRUE(s.vase->activeSelf());
  }
}

// The doctor stands 6 units ahead of the eye, with a child collider (his head) above his body.
struct ShotScene : PlayerScene {
  // The shot leaves the eye at height 1.6. The body's box reaches only 1.25, while the head spans
  // 1.4 to 1.8, so the ray passes over the body and meets the head, which has no EnemyScript of
  // its own.
  GameObject* enemy = AddTarget("Doctor", {0, 1.0f, 6}, 0, interaction::kEnemyTag);
  GameObject* head = nullptr;
  EnemyScript* script = nullptr;
  ShotScene() : PlayerScene(5) {
    head = Make("Head", true, enemy);
    head->SetTag(interaction::kEnemyTag);
    head->transform().SetLocalPosition({0, 0.6f, 0});
    head->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    script = enemy->AddComponent<EnemyScript>();
    Frame();
  }
};

TEST(Shot, AnEnemyHitIsKnockedOutAndTheLevelCompletesTwoRealSecondsLater) {
  ShotScene s;
  // Slow motion separates the clocks: two scaled seconds would take about 6.7 real ones, but the
  // level must end between 1.92 and 2.12 s.
  Time::SetTimeScale(0.3f);
  s.hands->InjectionThrow();
  EXPECT_TRUE(s.muzzleFlash->activeSelf());
  EXPECT_TRUE(s.muzzleFlash->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "Head Shoot")) << "the head's collider is nearest at eye height";
  EXPECT_TRUE(s.injection->activeSelf());
  EXPECT_TRUE(s.script->knockedOut()) << "the head's parent carries the EnemyScript";
  s.Frame();
  EXPECT_EQ(s.Playing("Gun"), 1);
  s.Run(1.9);
  EXPECT_FALSE(s.ui->LevelEnded());
  s.Run(0.2);
  EXPECT_TRUE(s.ui->LevelEnded());
  EXPECT_TRUE(s.completePanel->activeSelf());
  Time::SetTimeScale(1);
}

TEST(Shot, TheTimeRunningOutBeforeTheKnockOutCompletesOffersNoExtraTime) {
  ShotScene s;
  s.timer->timeLeft = 1;  // runs out 1 s into the 2 s before the win, unless the shot stops it
  s.hands->InjectionThrow();
  // Runs past both the timer's one second and the win at two, so either outcome would have shown
  // by then.
  s.Run(3);
  EXPECT_EQ(s.timesUp, 0);
  EXPECT_TRUE(s.completePanel->activeSelf());
}

TEST(Shot, MissesNonEnemiesAndEnemiesWithoutAKnockOutOnlyLogTheHit) {
  struct Case {
    const char* name;
    float distance;  // of the target's near face from the eye
    const char* tag;
    bool withScript;
    const char* logged;  // nullptr: nothing was hit
  };
  // FarDoctor has both the tag and the script, so only its distance can spare it. The neighbour
  // has the tag alone, which shows that being an enemy without the script is not enough for a
  // knock-out.
  for (const Case& c : {Case{"Wall", 4, "Untagged", false, "Wall Shoot"},
                        Case{"Neighbour", 4, "Enemy", false, "Neighbour Shoot"},
                        Case{"FarDoctor", 10.2f, "Enemy", true, nullptr}}) {
    SCOPED_TRACE(c.name);
    PlayerScene s(5);
    // The box is 0.5 deep, so adding half of that to its centre puts the near face exactly at the
    // given distance.
    GameObject* target = s.AddTarget(c.name, {0, player_test::kEyeHeight, c.distance + 0.25f}, 0, c.tag);
    EnemyScript* script = c.withScript ? target->AddComponent<EnemyScript>() : nullptr;
    s.Frame();
    s.hands->InjectionThrow();
    EXPECT_EQ(s.log.CountContaining(LogLevel::Info, " Shoot"), c.logged ? 1 : 0);
    if (c.logged) {
      EXPECT_TRUE(s.log.Has(LogLevel::Info, c.logged));
    }
    EXPECT_FALSE(s.injection->activeSelf());
    if (script) {
      EXPECT_FALSE(script->knockedOut());
    }
    // Outlasts the two-second wait that follows a knock-out, so a win started by mistake would
    // have ended the level.
    s.Run(2.2);
    EXPECT_FALSE(s.ui->LevelEnded());
  }
}

}  // namespace
}  // namespace tiptoe
