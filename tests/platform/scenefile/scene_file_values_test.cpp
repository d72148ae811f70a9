/*
 * Loads one scene text that uses many kinds of field and checks what arrives in the live objects.
 * Most tests share that text, and each loads it into its own engine and looks at a different side:
 * plain values, references, arrays of records, and the state of objects when they wake. The last
 * test builds small scenes of its own to compare the ways of writing a colour. Because the text is
 * shared, editing a value in it means updating the checks that read it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/scenefile/scene_file.h"
#include "platform/scenefile/scene_test_components.h"

namespace tiptoe {
namespace {

using scenetest::GuardMode;
using scenetest::SceneHinge;
using scenetest::SceneLock;
using scenetest::SceneProbe;
using ::testing::ElementsAre;

// The probe refers forward to objects defined after it, one of them inactive.
constexpr const char* kValues = R"({
  "scene": "Values",
  "layers": {"12": "Guards"},
  "objects": [
    {"name": "Probe", "tag": "Player", "layer": "Guards",
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
     "components": [{"type": "SceneProbe", "fields": {
       "flag": true, "count": -7, "speed": 2.5, "label": "hello", "offset": [1, 2], "size": [1, 2, 3],
       "plane": [1, 2, 3, 4], "tint": "#FF800040", "mode": "Chasing", "target": "House/Attic",
       "hinge": "House/Door", "numbers": [4, 5, 6], "waypoints": ["House", "House/Attic", null],
       "difficulty": {"guards": 3},
       "levels": [{"level": "Cellar", "mode": "Sleeping", "difficulty": {"speed": 0.5}, "spawn": "House/Door"},
                  {"level": "Roof"}],
       "sound": "Creak"}}]},
    {"name": "House", "layer": 11, "children": [
      {"name": "Attic", "active": false},
      {"name": "Door", "components": [{"type": "SceneProbe"}, {"type": "SceneLock", "enabled": false, "fields": {"angle": 30, "code": 1234}}]}]}
  ]})";

TEST(SceneFileValues, EveryKindOfFieldLandsInItsComponent) {
  Engine engine;
  const Result<std::vector<GameObject*>> result = LoadSceneText(kValues, "scenes/Values.json");
  ASSERT_TRUE(result.ok()) << result.error();
  // Only the roots are returned, in file order: the probe at 0 and House at 1. Attic and Door are
  // reached through House.
  ASSERT_EQ(result->size(), 2u);
  GameObject* probeObject = (*result)[0];
  auto* probe = probeObject->GetComponent<SceneProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->count, -7);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "hello");
  EXPECT_EQ(probe->offset, Vector2(1, 2));
  EXPECT_EQ(probe->size, Vector3(1, 2, 3));
  EXPECT_EQ(probe->plane, Vector4(1, 2, 3, 4));
  // The hex pairs are red, green, blue and alpha, each divided by 255: FF gives 1, 80 gives
  // 128/255, 00 gives 0 and 40 gives 64/255.
  EXPECT_EQ(probe->tint, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
  EXPECT_EQ(probe->mode, GuardMode::Chasing);
  EXPECT_THAT(probe->numbers, ElementsAre(4, 5, 6));
  // The text sets guards alone in this record, so speed must keep its default.
  EXPECT_EQ(probe->difficulty.guards, 3);
  EXPECT_FLOAT_EQ(probe->difficulty.speed, 1.0f) << "a record keeps the defaults of fields not given";
  EXPECT_EQ(probe->sound.name, "Creak");
}

TEST(SceneFileValues, ReferencesReachForwardInactiveObjectsAndDerivedComponents) {
  Engine engine;
  const Result<std::vector<GameObject*>> result = LoadSceneText(kValues, "scenes/Values.json");
  ASSERT_TRUE(result.ok()) << result.error();
  auto* probe = (*result)[0]->GetComponent<SceneProbe>();
  Scene& scene = engine.world().ActiveScene();
  // Attic is inactive and must still be found, which makes this lookup fit for checking references
  // to inactive objects.
  GameObject* attic = scene.FindByPath("House/Attic");
  GameObject* door = scene.FindByPath("House/Door");
  ASSERT_TRUE(attic && door);
  EXPECT_FALSE(attic->activeSelf());
  EXPECT_EQ(probe->target.Get(), attic);
  // The field's type is SceneHinge; the door's first component of that type is a SceneLock.
  EXPECT_EQ(probe->hinge.Get(), door->GetComponent<SceneLock>());
  // Disabled in the file, yet the hinge reference above still resolves to it: being disabled
  // doesn't hide a component from references.
  EXPECT_FALSE(door->GetComponent<SceneLock>()->enabled());
  EXPECT_EQ(door->GetComponent<SceneLock>()->code, 1234);
  ASSERT_EQ(probe->waypoints.size(), 3u);
  EXPECT_EQ(probe->waypoints[0].Get(), (*result)[1]);
  EXPECT_EQ(probe->waypoints[1].Get(), attic);
  // The null entry keeps its place as an empty reference, which is why the array still has three
  // elements.
  EXPECT_FALSE(probe->waypoints[2]);
}

TEST(SceneFileValues, RecordsInArraysKeepTheirOrderFieldsAndReferences) {
  Engine engine;
  const Result<std::vector<GameObject*>> result = LoadSceneText(kValues, "scenes/Values.json");
  ASSERT_TRUE(result.ok()) << result.error();
  const auto& levels = (*result)[0]->GetComponent<SceneProbe>()->levels;
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].level, "Cellar");
  EXPECT_EQ(levels[0].mode, GuardMode::Sleeping);
  // This record is nested in an array element and sets speed to 0.5, while the probe's own
  // difficulty keeps its default of 1. The two must not share state.
  EXPECT_FLOAT_EQ(levels[0].difficulty.speed, 0.5f);
  EXPECT_EQ(levels[0].spawn.Get(), engine.world().ActiveScene().FindByPath("House/Door"));
  EXPECT_EQ(levels[1].level, "Roof");
  // The second element gives only its level, so its mode and spawn must be the defaults and not
  // leftovers from the first element.
  EXPECT_EQ(levels[1].mode, GuardMode::Patrolling);
  EXPECT_FALSE(levels[1].spawn);
}

TEST(SceneFileValues, ObjectsGetTheirTransformTagLayerAndWakeWithFieldsAlreadySet) {
  Engine engine;
  const Result<std::vector<GameObject*>> result = LoadSceneText(kValues, "scenes/Values.json");
  ASSERT_TRUE(result.ok()) << result.error();
  GameObject* probeObject = (*result)[0];
  EXPECT_EQ(probeObject->tag(), "Player");
  // The object names its layer "Guards", which the same file maps to 12. House gives the number 11
  // directly, so both spellings are covered.
  EXPECT_EQ(probeObject->layer(), 12);
  EXPECT_EQ((*result)[1]->layer(), 11);
  const Transform& t = probeObject->transform();
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
  // Compared with a tolerance because the angle is read back from the stored rotation, and
  // rounding may shift it slightly.
  EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
  // A single number for scale applies to the three axes.
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  auto* probe = probeObject->GetComponent<SceneProbe>();
  // The probe records its label when it wakes, so this shows that fields were filled in before
  // that moment and not after.
  EXPECT_EQ(probe->labelAtAwake, "hello");
  EXPECT_TRUE(probe->targetAtAwake) << "references are linked before anything wakes";
  // Children wake with their root.
  EXPECT_TRUE(engine.world().ActiveScene().FindByPath("House/Door")->GetComponent<SceneProbe>()->labelAtAwake);
}

// Covers hex codes with and without alpha, in either letter case, and arrays of three or four
// numbers. When alpha is left out it becomes 1.
TEST(SceneFileValues, ColoursAcceptArraysAndHexCodes) {
  struct Case {
    const char* json;
    Color expected;
  };
  const Case cases[] = {
      {R"("#FF8000")", {1, 128 / 255.0f, 0, 1}},
      {R"("#ff800080")", {1, 128 / 255.0f, 0, 128 / 255.0f}},
      {"[0.5, 0.25, 1]", {0.5f, 0.25f, 1, 1}},
      {"[0, 0, 0, 0.5]", {0, 0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    // A new engine per case, so objects named A from earlier cases can't pile up in the scene.
    Engine engine;
    // The case's text is pasted in as raw JSON, which is why the hex cases carry their own quotes
    // and the arrays don't.
    const std::string text = std::string(R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"tint": )") +
                             c.json + "}}]}]}";
    const Result<std::vector<GameObject*>> result = LoadSceneText(text, "scenes/Colour.json");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ((*result)[0]->GetComponent<SceneProbe>()->tint, c.expected) << c.json;
  }
}

}  // namespace
}  // namespace tiptoe
