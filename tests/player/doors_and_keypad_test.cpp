// Door volumes, the keypad door and the water balloon on a small scene with real triggers.

#include <gtest/gtest.h>

#include "platform/frame/time.h"
#include "player/open_respective_door.h"
#include "player/pin_code_check.h"
#include "player/water_baloon.h"
#include "player_scene.h"

namespace tiptoe {
namespace {

using player_test::Near;
using player_test::PlayerScene;

// Far enough from the door volume, which spans z = 4 to 6, that the player's reach sphere of
// radius 1 cannot touch it.
const Vector3 kOutside{0, 0, -20};
// Near compares angles component by component, so the right door's target is written as 270: -90
// is the same rotation but would not match it.
const Vector3 kLeftOpen{0, 90, 0}, kRightOpen{0, 270, 0};

// A door volume 2 × 3 × 2 at z = 5 with two doors behind it.
struct DoorScene : PlayerScene {
  GameObject* volume = Make("door54");
  GameObject* button = Make("DoorOpenButton", false);
  GameObject* left = Make("LeftDoor");
  GameObject* right = Make("RightDoor");
  OpenRespectiveDoor* doors = nullptr;

  // The base scene is complete before the member initialisers call Make. The doors and their open
  // rotations are matched by index. The closing frame runs with the player already outside, so a
  // later walk into the volume is a real entry.
  explicit DoorScene(int level = 3, const char* name = "door54") : PlayerScene(level) {
    volume->SetName(name);
    volume->transform().SetPosition({0, 0, 5});
    auto* box = volume->AddComponent<BoxCollider>();
    box->size = {2, 3, 2};
    box->isTrigger = true;
    doors = volume->AddComponent<OpenRespectiveDoor>();
    doors->Doors = {left, right};
    doors->DoorOpenPositions = {kLeftOpen, kRightOpen};
    doors->DoorOpenButton = button;
    PlaceAt(kOutside);
    Frame();
  }

  // A body that moves into and out of volumes: tagged, kinematic, with a small box.
  GameObject* AddWalker(const char* name, const char* tag) {
    GameObject* walker = Make(name);
    walker->SetTag(tag);
    // Three units to the side keeps the walker clear of the player's reach sphere while both wait
    // outside.
    walker->transform().SetPosition(kOutside + Vector3(3, 0, 0));
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    walker->AddComponent<BoxCollider>()->size = {0.5f, 1.8f, 0.5f};
    return walker;
  }

  // Moves the walker in one jump, then runs a few frames so that physics can report the entry or
  // exit before the test looks at the result.
  void Walk(GameObject* walker, const Vector3& to) {
    walker->transform().SetPosition(to);
    Run(0.05);
  }

  // Open and Shut are not opposites: during a swing both are false, which is how a test recognises
  // a door in motion.
  bool Open() {
    return Near(left->transform().eulerAngles(), kLeftOpen, 0.01f) && Near(right->transform().eulerAngles(), kRightOpen, 0.01f);
  }
  bool Shut() { return Near(left->transform().eulerAngles(), {0, 0, 0}) && Near(right->transform().eulerAngles(), {0, 0, 0}); }
};

TEST(DoorVolume, ThePlayerIsOfferedTheButtonAndAnythingLeavingHidesIt) {
  DoorScene s;
  s.Walk(s.player, {0, 0, 5});
  EXPECT_TRUE(s.button->activeSelf());
  GameObject* cat = s.AddWalker("Cat", "Untagged");
  s.Walk(cat, {0.5f, 0, 5});
  EXPECT_TRUE(s.button->activeSelf());
  s.Walk(cat, kOutside);
  EXPECT_FALSE(s.button->activeSelf()) << "even with the player still inside";
  // Longer than the 1.5 s swing, so a door set moving by the player's or the cat's visit would be
  // seen to have turned.
  s.Run(1.6);
  EXPECT_TRUE(s.Shut());
}

TEST(DoorVolume, AnEnemyOpensTheDoorsSilentlyWithoutTheButton) {
  DoorScene s;
  GameObject* doctor = s.AddWalker("Doctor", interaction::kEnemyTag);
  s.Walk(doctor, {0, 0, 5});
  EXPECT_FALSE(s.button->activeSelf());
  s.Run(0.7);
  EXPECT_FALSE(s.Open()) << "the 1.5 s swing is under way";
  EXPECT_FALSE(s.Shut());
  EXPECT_EQ(s.Playing("doorOpen"), 0);
  // With the 0.05 s of the walk, the first check came at 0.75 s, halfway through the swing. This
  // brings the total to 1.65 s, just past its end.
  s.Run(0.9);
  EXPECT_TRUE(s.Open());
  EXPECT_TRUE(s.doors->enabled());
}

// Pressing twice shows that the open rotation is an absolute target: a door that turned a further
// 90 degrees on each press would fail the last check.
TEST(DoorVolume, TheOpenButtonSwingsEveryDoorWithItsOwnSoundAndKeepsOfferingItself) {
  DoorScene s;
  s.Walk(s.player, {0, 0, 5});
  s.doors->opendoors();
  EXPECT_FALSE(s.button->activeSelf());
  EXPECT_FALSE(s.doors->enabled());
  s.Frame();
  EXPECT_EQ(s.Playing("doorOpen"), 2) << "one per door";
  s.Run(1.6);
  EXPECT_TRUE(s.Open());

  s.Walk(s.player, kOutside);
  s.Run(1.0);  // the door sounds have ended
  s.Walk(s.player, {0, 0, 5});
  EXPECT_TRUE(s.button->activeSelf()) << "a disabled volume still hears the player";
  s.doors->opendoors();
  s.Frame();
  EXPECT_EQ(s.Playing("doorOpen"), 2);
  s.Run(1.6);
  EXPECT_TRUE(s.Open());
}

TEST(DoorVolume, OnlyDoor55InLevelTwoSendsInTheDoctor) {
  struct Case {
    int level;
    const char* name;
    bool doctor;
  };
  // Each of the two negative cases breaks just one condition, so neither the level nor the door's
  // name is enough alone.
  for (const Case& c : {Case{2, interaction::kDoor55Name, true}, Case{2, "door54", false},
                        Case{3, interaction::kDoor55Name, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.name);
    DoorScene s(c.level, c.name);
    s.doors->opendoors();
    EXPECT_EQ(s.doctor->activeSelf(), c.doctor);
  }
}

TEST(DoorVolume, ADoorWithoutAnOpenRotationStaysShutAndIsReported) {
  DoorScene s;
  // Leaves the second door without a partner in the list. The first must still open, so the
  // mismatch may not cancel the whole action.
  s.doors->DoorOpenPositions = {kLeftOpen};
  s.doors->Awake();  // as a scene load with these values would
  EXPECT_EQ(s.log.CountContaining(LogLevel::Error, "2 doors but 1 open rotations"), 1);
  s.doors->opendoors();
  s.Run(1.6);
  EXPECT_TRUE(Near(s.left->transform().eulerAngles(), kLeftOpen, 0.01f));
  EXPECT_TRUE(Near(s.right->transform().eulerAngles(), {0, 0, 0}));
}

// The keypad: its display, its door (swung to (0, 120, 0)) and the UI manager's keypad panel.
struct KeypadScene : PlayerScene {
  GameObject* door = Make("LockedDoor");
  Text* display = Make("Display")->AddComponent<Text>();
  PinCodeCheck* keypad = Make("Keypad")->AddComponent<PinCodeCheck>();
  KeypadScene() : PlayerScene(1) {
    door->transform().SetEulerAngles({0, 120, 0});
    keypad->Code = display;
    keypad->Door = door;
    Frame();
  }
  void Type(std::initializer_list<int> digits) {
    for (int digit : digits) keypad->SetCode(digit);
  }
};

// Times count from the first OK: the 3 s swing is over at about 3.07 s, the level is still running
// at 4.17 s and has ended by 4.42 s. The second OK falls between the swing and the ending, where a
// restarted sequence would delay the ending or ask for it twice.
TEST(Keypad, TheRightCodeSwingsTheDoorOpenThenCompletesTheLevel) {
  KeypadScene s;
  s.keypad->OpenPinPanel();
  EXPECT_TRUE(s.keypadPanel->activeSelf());
  s.Run(0.3);
  // The vUi canvas is hidden by scaling it to zero while the keypad panel is open, and it returns
  // to 1 after the panel closes.
  EXPECT_FLOAT_EQ(s.vUi->transform().localScale().x, 0);
  s.Type({5, 3, 2, 4, 9});
  EXPECT_EQ(s.display->text, "53249");

  s.keypad->OKbtn();
  EXPECT_FALSE(s.keypadPanel->activeSelf());
  s.Frame();
  EXPECT_EQ(s.Playing("doorOpen"), 1);
  s.Run(0.3);
  EXPECT_FLOAT_EQ(s.vUi->transform().localScale().x, 1);
  s.Run(2.75);
  EXPECT_TRUE(Near(s.door->transform().eulerAngles(), {0, 0, 0}, 0.01f));
  s.keypad->OKbtn();  // a second OK changes nothing
  s.Run(1.1);
  EXPECT_FALSE(s.ui->LevelEnded());
  s.Run(0.25);
  EXPECT_TRUE(s.ui->LevelEnded());
  EXPECT_TRUE(s.completePanel->activeSelf());
  s.Run(1.5);
  EXPECT_EQ(s.log.CountContaining(LogLevel::Info, "has already ended"), 0) << "one ending asked for";
}

TEST(Keypad, TheTimeRunningOutWhileTheDoorSwingsOffersNoExtraTimeOverTheWin) {
  KeypadScene s;
  s.timer->timeLeft = 2;  // runs out 1 s into the door's 3 s swing, unless the right code stops it
  s.Type({5, 3, 2, 4, 9});
  s.keypad->OKbtn();
  // Runs past both the timer's two seconds and the level's ending, so a late time-out would be
  // counted too.
  s.Run(5);
  EXPECT_EQ(s.timesUp, 0);
  EXPECT_TRUE(s.completePanel->activeSelf());
}

TEST(Keypad, AnyOtherCodeShowsCodeErrorWhichTheNextDigitOnlyClears) {
  // The entries are the right code with an extra digit, the code cut short, nothing at all and two
  // digits swapped. Together they show that the whole entry must match, not just its start, length
  // or set of digits.
  for (std::initializer_list<int> code : {std::initializer_list<int>{5, 3, 2, 4, 9, 1}, {5, 3, 2, 4}, {}, {3, 5, 2, 4, 9}}) {
    KeypadScene s;
    s.Type(code);
    s.keypad->OKbtn();
    EXPECT_EQ(s.display->text, interaction::kCodeError);
    // The first digit after the error is used up in clearing the message; only the second is
    // entered.
    s.Type({5});
    EXPECT_EQ(s.display->text, "");
    s.Type({5});
    EXPECT_EQ(s.display->text, "5");
    s.Run(3.5);
    EXPECT_TRUE(Near(s.door->transform().eulerAngles(), {0, 120, 0}));
    EXPECT_FALSE(s.ui->LevelEnded());
  }
}

TEST(Keypad, ClosingAndReopeningThePanelKeepsTheDigits) {
  KeypadScene s;
  s.keypad->OpenPinPanel();
  s.Type({5, 3});
  s.keypad->ClosePinPanel();
  EXPECT_FALSE(s.keypadPanel->activeSelf());
  s.Run(0.3);
  EXPECT_FLOAT_EQ(s.vUi->transform().localScale().x, 1);
  s.keypad->OpenPinPanel();
  EXPECT_TRUE(s.keypadPanel->activeSelf());
  EXPECT_EQ(s.display->text, "53");
}

TEST(Keypad, AfterTheLevelHasEndedTheRightCodeDoesNothing) {
  KeypadScene s;
  s.ui->OnLevelCompletePannelShow();  // the level ended some other way
  s.Run(0.5);
  s.keypad->OpenPinPanel();
  s.Type({5, 3, 2, 4, 9});
  s.keypad->OKbtn();
  EXPECT_TRUE(s.keypadPanel->activeSelf());
  // Long enough for the swing and the wait after it, so a sequence started by mistake would have
  // turned the door and logged a second ending.
  s.Run(4.5);
  EXPECT_TRUE(Near(s.door->transform().eulerAngles(), {0, 120, 0}));
  EXPECT_EQ(s.log.CountContaining(LogLevel::Info, "has already ended"), 0);
}

TEST(WaterBalloon, FallsFromWhereItHangsAndVanishesTwoRealSecondsAfterItIsFirstActive) {
  PlayerScene s(6);
  GameObject* balloon = PlayerScene::Make("Balloon", false);
  balloon->transform().SetPosition({0, 5, 10});
  balloon->AddComponent<SphereCollider>()->radius = 0.2f;
  auto* body = balloon->AddComponent<Rigidbody>();
  // With gravity off on the body, the balloon can only fall if its own component sets it going.
  body->useGravity = false;
  balloon->AddComponent<WaterBaloon>()->rb = body;
  s.Run(1);
  EXPECT_FLOAT_EQ(balloon->transform().position().y, 5);
  // In slow motion, two scaled seconds would last about 6.7 real ones. Vanishing between 1.9 and
  // 2.05 s therefore shows that the wait uses real time, and the inactive second before it shows
  // that the count starts on activation.
  Time::SetTimeScale(0.3f);
  balloon->SetActive(true);
  s.Run(1.9);
  EXPECT_TRUE(balloon->activeSelf());
  EXPECT_LT(balloon->transform().position().y, 4.9f);
  s.Run(0.15);
  EXPECT_FALSE(balloon->activeSelf());
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace tiptoe
