// Reading and building a house-sized scene file: about a thousand objects with two or three
// components each, as plain objects and as template instances. No navigation bake.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/scenefile/scene_file.h"

namespace tiptoe {
namespace {

enum class LightMode { Baked, Mixed, Realtime };

}  // namespace

// The unnamed namespace closes before this specialization and reopens after it, because a
// specialization has to be declared in the namespace of its primary template and not in one nested
// inside it.
template <>
struct EnumNames<LightMode> {
  // The numbers repeat the enumerator values of LightMode, so reordering the enumeration means
  // changing this table too. The scene text below spells the modes by these names.
  static constexpr EnumName values[] = {{"Baked", 0}, {"Mixed", 1}, {"Realtime", 2}};
};

namespace {

struct Waypoint {
  static constexpr const char* kRecordName = "Waypoint";
  Vector3 position{0, 0, 0};
  float wait = 0;
  static void DescribeRecord(RecordBuilder<Waypoint>& r) { r.Field("position", &Waypoint::position).Field("wait", &Waypoint::wait); }
};

class BenchCollider : public Component {
 public:
  static constexpr const char* kTypeName = "BenchCollider";
  static void Describe(TypeBuilder<BenchCollider>& t) {
    t.Field("size", &BenchCollider::size).Field("center", &BenchCollider::center).Field("isTrigger", &BenchCollider::isTrigger);
  }
  Vector3 size{1, 1, 1}, center{0, 0, 0};
  bool isTrigger = false;
};

class BenchLight : public Component {
 public:
  static constexpr const char* kTypeName = "BenchLight";
  static void Describe(TypeBuilder<BenchLight>& t) {
    t.Field("colour", &BenchLight::colour).Field("range", &BenchLight::range).Field("mode", &BenchLight::mode);
  }
  Color colour;
  float range = 10;
  LightMode mode = LightMode::Baked;
};

class BenchDoor : public Component {
 public:
  static constexpr const char* kTypeName = "BenchDoor";
  static void Describe(TypeBuilder<BenchDoor>& t) {
    t.Field("openAngle", &BenchDoor::openAngle).Field("room", &BenchDoor::room).Field("frame", &BenchDoor::frame);
    t.Field("route", &BenchDoor::route);
  }
  float openAngle = 90;
  Ref<GameObject> room;
  // The scene text gives this as an object path too, although the reference is to a component on
  // that object.
  Ref<BenchCollider> frame;
  std::vector<Waypoint> route;
};

void RegisterBenchTypes() { RegisterTypes<BenchCollider, BenchLight, BenchDoor>(); }

constexpr int kRooms = 20;
constexpr int kPropsPerRoom = 49;  // 1 house + 20 rooms + 980 props = 1001 objects

// Builds the JSON component array of one plain prop. Collider and light are always there; a door
// joins them on props 0, 3, 6 up to 48, which makes 17 doors a room and 340 in the scene.
std::string PropComponents(int room, int prop) {
  std::string c = R"([{"type": "BenchCollider", "fields": {"size": [1, 2, 0.5], "center": [0, 1, 0]}},
    {"type": "BenchLight", "fields": {"colour": "#FFE0C0", "range": 6.5, "mode": "Mixed"}})";
  if (prop % 3 == 0) {
    // The frame path names Prop1 of the next room, wrapping from room 19 to Room0. For rooms 0 to
    // 18 the door therefore refers to an object that comes later in the text than itself.
    c += R"(, {"type": "BenchDoor", "fields": {"openAngle": 110, "room": "House/Room)" + std::to_string(room) +
         R"(", "frame": "House/Room)" + std::to_string((room + 1) % kRooms) + R"(/Prop1",
         "route": [{"position": [0, 0, 1], "wait": 1}, {"position": [2, 0, 1]}]}})";
  }
  return c + "]";
}

// Assembles the whole scene text from the inside out: props into a room, rooms into the single
// root object. The paths written by PropComponents rely on the names given here, so the two must
// change together.
std::string House(bool templated) {
  std::string rooms;
  for (int r = 0; r < kRooms; ++r) {
    std::string props;
    for (int p = 0; p < kPropsPerRoom; ++p) {
      const std::string name = "Prop" + std::to_string(p);
      // Lays the props of a room on a grid seven wide: prop 10 stands at x 3, z 1, and the last
      // one, 48, at x 6, z 6.
      const std::string position = R"("transform": {"position": [)" + std::to_string(p % 7) + ", 0, " + std::to_string(p / 7) + "]}";
      // The comma goes before every prop but the first, since JSON allows none after the last
      // element.
      props += p ? "," : "";
      // An instance carries only its name, position and one override; its components come from the
      // text in PropTemplate. That text lists a door for every prop while the plain form has one
      // on every third, so the two forms differ in component count as well as in syntax.
      if (templated)
        props += R"({"template": "Prop", "name": ")" + name + R"(", )" + position + R"(, "overrides": {"BenchLight.range": 4}})";
      else
        props += R"({"name": ")" + name + R"(", )" + position + R"(, "components": )" + PropComponents(r, p) + "}";
    }
    rooms += std::string(r ? "," : "") + R"({"name": "Room)" + std::to_string(r) + R"(", "children": [)" + props + "]}";
  }
  return R"({"scene": "House", "objects": [{"name": "House", "children": [)" + rooms + "]}]}";
}

SceneFileOptions PropTemplate() {
  SceneFileOptions options;
  const std::string prop = R"({"name": "Prop", "components": )" +
                           std::string(R"([{"type": "BenchCollider", "fields": {"size": [1, 2, 0.5]}},
      {"type": "BenchLight", "fields": {"colour": [1, 0.9, 0.8], "mode": "Baked"}},
      {"type": "BenchDoor", "fields": {"frame": ".", "route": [{"position": [0, 0, 1]}]}}]})");
  // The lambda captures the text by value, so it keeps its own copy after this function has
  // returned.
  options.templates = [prop](std::string_view name) -> std::optional<TemplateText> {
    if (name != "Prop") return std::nullopt;
    return TemplateText{"templates/Prop.json", prop};
  };
  return options;
}

void ParseAndValidate(benchmark::State& state) {
  RegisterBenchTypes();
  // The text is built before the loop, so only the validation is timed. No engine or scene is set
  // up for it.
  const std::string text = House(false);
  for (auto _ : state) {
    const Status checked = ValidateSceneText(text, "scenes/House.json");
    if (!checked) state.SkipWithError(checked.error().c_str());
    benchmark::DoNotOptimize(checked);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ParseAndValidate)->Unit(benchmark::kMillisecond);

// Times reading the text and building its objects into a fresh scene. Text, options and engine are
// made once, outside the timed loop.
void ParseAndBuild(benchmark::State& state, bool templated) {
  RegisterBenchTypes();
  const std::string text = House(templated);
  const SceneFileOptions options = templated ? PropTemplate() : SceneFileOptions{};
  Engine engine;
  std::size_t objects = 0;
  for (auto _ : state) {
    auto scene = std::make_unique<Scene>("House");
    // The load call is not given the scene; the world is told of it here, so the load has to stay
    // between BeginBuilding and EndBuilding.
    engine.world().BeginBuilding(*scene);
    const Result<std::vector<GameObject*>> result = LoadSceneText(text, "scenes/House.json", options);
    engine.world().EndBuilding();
    if (!result.ok()) state.SkipWithError(result.error().c_str());
    // Counting the objects and destroying the scene are kept out of the measured time. The count
    // must be taken before the reset, and each iteration starts with a new scene.
    state.PauseTiming();
    objects = scene->AllObjects().size();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK_CAPTURE(ParseAndBuild, PlainObjects, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseAndBuild, TemplateInstances, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
