/*
 * Checks how scene text that names templates becomes live objects. Each test hands a JSON fragment
 * to Load, which wraps it into a whole scene and loads it with the Door and Room templates held in
 * memory, and then looks objects up by path in the active scene. Paths inside a template start at
 * that template's root, while paths written in the scene itself start at the scene's top level,
 * and the tests compare resolved references with the objects found by path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/scenefile/scene_file.h"
#include "platform/scenefile/scene_test_components.h"

namespace tiptoe {
namespace {

using scenetest::SceneHinge;
using scenetest::SceneProbe;
using scenetest::WithTemplates;

// A door refers to its own hinge and to itself by paths relative to the template's root.
const std::map<std::string, std::string> kTemplates = {
    {"Door", R"({"name": "Door", "tag": "Door", "components": [
                  {"type": "SceneProbe", "fields": {"label": "door", "hinge": "Hinge", "target": "."}}],
                "children": [
                  {"name": "Hinge", "components": [{"type": "SceneHinge", "fields": {"angle": 10}}]},
                  {"name": "Handle"}]})"},
    // A room holds a door whose probe is pointed, from the room, at the room's own lamp.
    {"Room", R"({"name": "Room", "layers": {"13": "Rooms"}, "layer": "Rooms", "children": [
                  {"template": "Door", "name": "RoomDoor", "overrides": {"SceneProbe.target": "Lamp"}},
                  {"name": "Lamp"}]})"},
};

class SceneTemplates : public ::testing::Test {
 protected:
  // Takes the inside of the objects array, so a fragment may hold several objects separated by
  // commas, but must hold at least one because the first is returned. A failed load records the
  // loader's error and gives null, which ends the calling test at its ASSERT_TRUE.
  GameObject* Load(const std::string& objects) {
    const Result<std::vector<GameObject*>> result =
        LoadSceneText(R"({"objects": [)" + objects + "]}", "scenes/Templates.json", WithTemplates(kTemplates));
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? (*result)[0] : nullptr;
  }
  GameObject* Find(std::string_view path) { return engine.world().ActiveScene().FindByPath(path); }

  Engine engine;
};

// Two instances are loaded because with only one, a reference wired to some other copy of the
// template could not be told from a right one.
TEST_F(SceneTemplates, EachInstanceRefersToItsOwnPartsAndKeepsTheTemplateValues) {
  ASSERT_TRUE(Load(R"({"name": "House", "children": [
                        {"template": "Door", "name": "Door1"},
                        {"template": "Door", "name": "Door2", "transform": {"position": [4, 0, 0]}}]})"));
  for (const char* door : {"House/Door1", "House/Door2"}) {
    GameObject* object = Find(door);
    ASSERT_NE(object, nullptr) << door;
    auto* probe = object->GetComponent<SceneProbe>();
    EXPECT_EQ(probe->label, "door");
    EXPECT_EQ(object->tag(), "Door");
    // The template's "." means the root of this instance, even though the instance is renamed from
    // Door to Door1 or Door2.
    EXPECT_EQ(probe->target.Get(), object);
    EXPECT_EQ(probe->hinge.Get(), Find(std::string(door) + "/Hinge")->GetComponent<SceneHinge>());
  }
  EXPECT_EQ(Find("House/Door2")->transform().localPosition(), Vector3(4, 0, 0));
}

// An override key is an optional child path ending in a slash, then a component type and field, or
// a property of the object. "Hinge/SceneHinge.angle" goes to the child Hinge and turns its 10 into
// 90.
TEST_F(SceneTemplates, OverridesReachChildrenComponentsRecordFieldsAndObjectProperties) {
  ASSERT_TRUE(Load(R"({"template": "Door", "name": "Door1", "overrides": {
                        "Hinge/SceneHinge.angle": 90,
                        "SceneProbe.difficulty.guards": 4,
                        "SceneProbe.numbers": [7],
                        "Handle/active": false,
                        "Handle/name": "Knob",
                        "Hinge/transform.scale": 0.5,
                        "tag": "Exit"}})"));
  GameObject* door = Find("Door1");
  EXPECT_FLOAT_EQ(Find("Door1/Hinge")->GetComponent<SceneHinge>()->angle, 90.0f);
  auto* probe = door->GetComponent<SceneProbe>();
  EXPECT_EQ(probe->difficulty.guards, 4);
  // Overriding one field of a record leaves its neighbours alone: guards becomes 4 and speed stays
  // at the record's default of 1.
  EXPECT_FLOAT_EQ(probe->difficulty.speed, 1.0f);
  EXPECT_EQ(probe->numbers, std::vector<int>{7});
  EXPECT_EQ(probe->label, "door") << "fields not overridden keep the template's value";
  // Both Handle overrides use the template's name for the child, so renaming it to Knob must not
  // lose the one that makes it inactive.
  EXPECT_EQ(Find("Door1/Handle"), nullptr);
  ASSERT_NE(Find("Door1/Knob"), nullptr);
  EXPECT_FALSE(Find("Door1/Knob")->activeSelf());
  // A single number for the scale is spread over all three axes.
  EXPECT_EQ(Find("Door1/Hinge")->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(door->tag(), "Exit");
}

TEST_F(SceneTemplates, AnInstanceCanAddComponentsAndChildrenAndBeReferredToFromTheScene) {
  // Scene paths see the names left after the overrides: Sign points at Door1/Knob, which the
  // template calls Handle.
  ASSERT_TRUE(Load(R"({"template": "Door", "name": "Door1", "active": false,
                       "components": [{"type": "SceneHinge", "fields": {"angle": 5}}],
                       "children": [{"name": "Sign", "components": [{"type": "SceneProbe", "fields": {"target": "Door1/Knob"}}]}],
                       "overrides": {"Handle/name": "Knob"}},
                      {"name": "Guard", "components": [{"type": "SceneProbe", "fields": {"hinge": "Door1/Hinge", "target": "Door1"}}]})"));
  GameObject* door = Find("Door1");
  EXPECT_FALSE(door->activeSelf());
  // The template's SceneProbe and the added SceneHinge; an instance's components join the
  // template's instead of replacing them.
  EXPECT_EQ(door->components().size(), 2u);
  EXPECT_EQ(Find("Door1/Sign")->GetComponent<SceneProbe>()->target.Get(), Find("Door1/Knob"));
  auto* guard = Find("Guard")->GetComponent<SceneProbe>();
  EXPECT_EQ(guard->target.Get(), door);
  // A component reference is written as the path of its object, and the field's type picks the
  // SceneHinge on it.
  EXPECT_EQ(guard->hinge.Get(), Find("Door1/Hinge")->GetComponent<SceneHinge>());
}

TEST_F(SceneTemplates, TemplatesInsideTemplatesResolveFromTheOuterTemplatesRoot) {
  ASSERT_TRUE(Load(R"({"name": "Floor", "children": [{"template": "Room", "name": "Kitchen"}, {"template": "Room", "name": "Hall"}]})"));
  for (const std::string room : {"Floor/Kitchen", "Floor/Hall"}) {
    auto* probe = Find(room + "/RoomDoor")->GetComponent<SceneProbe>();
    // The room's override replaces the door's own "." target. Lamp is a sibling of RoomDoor, so
    // the path resolves only if it starts at the room and not at the door.
    EXPECT_EQ(probe->target.Get(), Find(room + "/Lamp")) << room;
    EXPECT_EQ(probe->hinge.Get(), Find(room + "/RoomDoor/Hinge")->GetComponent<SceneHinge>()) << room;
    EXPECT_EQ(Find(room)->layer(), 13) << "a template's own layer table names its layers";
  }
}

}  // namespace
}  // namespace tiptoe
