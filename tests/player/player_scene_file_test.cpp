// Every player component takes its fields from a scene file and its buttons' operations by name,
// as the gameplay scene sets them.

#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenefile/scene_file.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/change_player_dot.h"
#include "player/grab_things_script.h"
#include "player/open_respective_door.h"
#include "player/pin_code_check.h"
#include "player/player_manager.h"
#include "player/water_baloon.h"

namespace tiptoe {
namespace {

// Loads a small in-memory scene whose components name other objects by path, then checks that the
// paths became live references and that button operations can be called by name. Loading comes
// first, every later lookup goes through the loaded objects, and the same component pointers serve
// both the field checks and the calls. Several paths point forwards: Player names Fx/Injection,
// and door55 names Doors/Left, before those objects appear in the text, so references can't be
// resolved strictly in reading order. A path may also stand for a component on its object, as
// HUD/Cross does for its Image.
constexpr const char* kScene = R"({
  "scene": "PlayerParts",
  "objects": [
    {"name": "HUD", "children": [
      {"name": "Grab", "active": false}, {"name": "Throw", "active": false}, {"name": "Shoot", "active": false},
      {"name": "Pin", "active": false}, {"name": "Diary", "active": false}, {"name": "Open", "active": false},
      {"name": "Cross", "components": [{"type": "Image"}]},
      {"name": "Label", "components": [{"type": "Text"}]},
      {"name": "Display", "components": [{"type": "Text"}]}]},
    {"name": "Player", "tag": "Player", "children": [{"name": "Dest"}, {"name": "Dest1"}],
     "components": [
       {"type": "PlayerManager", "fields": {
         "GrabButton": "HUD/Grab", "Dest": "Player/Dest", "Dest1": "Player/Dest1", "ThrowButton": "HUD/Throw",
         "EnemyInjection": "Fx/Injection", "InjectionShootButton": "HUD/Shoot", "InjectionGun": "Fx/Gun",
         "MuzzleFlash": "Fx/Flash", "BrokenObject": "Fx/Broken"}},
       {"type": "ChangePlayerDot", "fields": {
         "cross": "HUD/Cross", "DotText": "HUD/Label", "PinButton": "HUD/Pin", "DariesButton": "HUD/Diary",
         "ThrowButton": "HUD/Throw", "Fire": "Fx/Fire"}}]},
    {"name": "Fx", "children": [{"name": "Injection"}, {"name": "Gun"}, {"name": "Flash"}, {"name": "Broken"},
                                {"name": "Fire"}, {"name": "Balloon", "components": [
                                  {"type": "Rigidbody", "fields": {"useGravity": false}},
                                  {"type": "WaterBaloon", "fields": {"rb": "Fx/Balloon"}}]}]},
    {"name": "Vase", "tag": "itemstoGrab", "components": [{"type": "GrabThingsScript"}]},
    {"name": "door55", "components": [{"type": "OpenRespectiveDoor", "fields": {
      "Doors": ["Doors/Left", "Doors/Right"], "DoorOpenPositions": [[0, 90, 0], [0, -90, 0]], "DoorOpenButton": "HUD/Open"}}]},
    {"name": "Doors", "children": [{"name": "Left"}, {"name": "Right"}]},
    {"name": "Keypad", "components": [{"type": "PinCodeCheck", "fields": {"Code": "HUD/Display", "Door": "Doors/Left"}}]}
  ]})";

TEST(PlayerSceneFile, EveryComponentLoadsItsReferencesAndItsButtonsReachItsOperations) {
  Engine engine;
  // Created before the load, so errors logged while loading count in the final check as well as
  // those from the operations.
  LogCapture log;
  const Result<std::vector<GameObject*>> result = LoadSceneText(kScene, "scenes/PlayerParts.json");
  // Stops here on a failed load, because the lookups below dereference what they find without a
  // null check.
  ASSERT_TRUE(result.ok()) << result.error();
  auto find = [](const char* path) { return GameObject::Find(path); };

  auto* hands = find("Player")->GetComponent<PlayerManager>();
  // The HUD buttons start inactive and Find passes over inactive objects, so buttons are compared
  // by name instead of by pointer.
  EXPECT_EQ(hands->GrabButton->name(), "Grab");
  EXPECT_EQ(hands->Dest.Get(), find("Player/Dest"));
  EXPECT_EQ(hands->Dest1.Get(), find("Player/Dest1"));
  EXPECT_EQ(hands->ThrowButton->name(), "Throw");
  EXPECT_EQ(hands->EnemyInjection.Get(), find("Fx/Injection"));
  EXPECT_EQ(hands->InjectionShootButton->name(), "Shoot");
  EXPECT_EQ(hands->InjectionGun.Get(), find("Fx/Gun"));
  EXPECT_EQ(hands->MuzzleFlash.Get(), find("Fx/Flash"));
  EXPECT_EQ(hands->BrokenObject.Get(), find("Fx/Broken"));

  auto* dot = find("Player")->GetComponent<ChangePlayerDot>();
  // The field holds the Image itself, not the object at HUD/Cross, so the loader has to pick the
  // component that fits the field's type.
  EXPECT_EQ(dot->cross.Get(), find("HUD/Cross")->GetComponent<Image>());
  EXPECT_EQ(dot->DotText.Get(), find("HUD/Label")->GetComponent<Text>());
  EXPECT_EQ(dot->PinButton->name(), "Pin");
  EXPECT_EQ(dot->DariesButton->name(), "Diary");
  EXPECT_EQ(dot->ThrowButton->name(), "Throw");
  EXPECT_EQ(dot->Fire.Get(), find("Fx/Fire"));
  // The scene text sets no ray length, so this value comes from the component itself.
  EXPECT_FLOAT_EQ(dot->RayLength(), 3.2f);

  auto* doors = find("door55")->GetComponent<OpenRespectiveDoor>();
  // The size is asserted before indexing, since reading entry 1 of a shorter list would be
  // undefined behaviour.
  ASSERT_EQ(doors->Doors.size(), 2u);
  EXPECT_EQ(doors->Doors[1].Get(), find("Doors/Right"));
  ASSERT_EQ(doors->DoorOpenPositions.size(), 2u);
  // Each inner JSON array becomes one vector in list order: the second, [0, -90, 0], lands at
  // index 1.
  EXPECT_EQ(doors->DoorOpenPositions[1], Vector3(0, -90, 0));
  EXPECT_EQ(doors->DoorOpenButton->name(), "Open");

  auto* keypad = find("Keypad")->GetComponent<PinCodeCheck>();
  EXPECT_EQ(keypad->Code.Get(), find("HUD/Display")->GetComponent<Text>());
  EXPECT_EQ(keypad->Door.Get(), find("Doors/Left"));
  EXPECT_EQ(find("Fx/Balloon")->GetComponent<WaterBaloon>()->rb.Get(), find("Fx/Balloon")->GetComponent<Rigidbody>());
  // Vase lists no fields, so this is the flag's value straight after loading.
  EXPECT_FALSE(find("Vase")->GetComponent<GrabThingsScript>()->GrabMe);

  // The buttons' bindings: each handler by its name, the digits with their number.
  EXPECT_TRUE(CallOperation(*keypad, "SetCode", 5));
  EXPECT_TRUE(CallOperation(*keypad, "SetCode", 3));
  // Digits append in the order of the calls: 5 and then 3 leave "53".
  EXPECT_EQ(keypad->Code->text, "53");
  // Only the lookup by name is checked here; what each operation does to the door or panel is not.
  for (const char* operation : {"OKbtn", "OpenPinPanel", "ClosePinPanel"}) EXPECT_TRUE(CallOperation(*keypad, operation));
  // No frame is stepped in this test, so these run on freshly loaded components with nothing
  // picked up beforehand.
  for (const char* operation : {"GrabItem", "ThrowPickAble", "InjectionThrow"}) EXPECT_TRUE(CallOperation(*hands, operation));
  EXPECT_TRUE(CallOperation(*dot, "ThrowingObjects"));
  EXPECT_TRUE(CallOperation(*doors, "opendoors"));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace tiptoe
