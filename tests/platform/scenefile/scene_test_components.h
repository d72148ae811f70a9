/*
 * Ties the names used in scene text to C++ members through descriptions kept beside the types.
 * Components describe themselves in Describe and records in DescribeRecord, while TestSound goes
 * through a FieldTraits specialization with its own setter. WithTemplates builds load options
 * whose templates come from a map instead of from disk.
 */
#pragma once
// Small components for the scene file tests: one field of every kind, and a base/derived pair
// for component references.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/scenefile/scene_file.h"

namespace tiptoe::scenetest {

enum class GuardMode { Patrolling, Chasing, Sleeping };

}  // namespace tiptoe::scenetest

// The specialization has to be seen before a GuardMode field is described, so the namespace is
// closed and reopened around it.
template <>
struct tiptoe::EnumNames<tiptoe::scenetest::GuardMode> {
  // Each number is the enumerator's value in GuardMode, so Chasing, the second, is 1. Reordering
  // the enum needs the same change here.
  static constexpr EnumName values[] = {{"Patrolling", 0}, {"Chasing", 1}, {"Sleeping", 2}};
};

namespace tiptoe::scenetest {

// Makes these components known by name to the scene files under test.
void RegisterSceneTestTypes();

// A named sound; only the names in kKnown exist.
struct TestSound {
  std::string name;
  // The transparent std::less<> lets contains take a string_view without first building a
  // std::string.
  static inline const std::set<std::string, std::less<>> kKnown{"Creak", "Click"};
};

// The default of 1 for speed shows whether a field was left alone: text that sets only guards must
// leave it at 1.
struct Difficulty {
  static constexpr const char* kRecordName = "Difficulty";
  float speed = 1;
  int guards = 0;
  static void DescribeRecord(RecordBuilder<Difficulty>& r) { r.Field("speed", &Difficulty::speed).Field("guards", &Difficulty::guards); }
};

struct LevelSetting {
  static constexpr const char* kRecordName = "LevelSetting";
  std::string level;
  GuardMode mode = GuardMode::Patrolling;
  Difficulty difficulty;
  Ref<GameObject> spawn;
  static void DescribeRecord(RecordBuilder<LevelSetting>& r) {
    r.Field("level", &LevelSetting::level).Field("mode", &LevelSetting::mode);
    r.Field("difficulty", &LevelSetting::difficulty).Field("spawn", &LevelSetting::spawn);
  }
};

class SceneHinge : public Component {
 public:
  static constexpr const char* kTypeName = "SceneHinge";
  static void Describe(TypeBuilder<SceneHinge>& t) { t.Field("angle", &SceneHinge::angle); }
  float angle = 0;
};

class SceneLock : public SceneHinge {
 public:
  static constexpr const char* kTypeName = "SceneLock";
  // The description cannot see C++ inheritance by itself, so the base is named here too; otherwise
  // it would list only code.
  static void Describe(TypeBuilder<SceneLock>& t) { t.Base<SceneHinge>().Field("code", &SceneLock::code); }
  int code = 0;
};

class SceneProbe : public Component {
 public:
  static constexpr const char* kTypeName = "SceneProbe";
  // Only declared here, because the body describes the sound field and the FieldTraits
  // specialization for TestSound comes further down.
  static void Describe(TypeBuilder<SceneProbe>& t);

  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vector2 offset{0, 0};
  Vector3 size{0, 0, 0};
  Vector4 plane{0, 0, 0, 0};
  Color tint;
  GuardMode mode = GuardMode::Patrolling;
  Ref<GameObject> target;
  Ref<SceneHinge> hinge;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> waypoints;
  Difficulty difficulty;
  std::vector<LevelSetting> levels;
  TestSound sound;

  // What Awake saw, to show fields and references are set before the object wakes.
  std::optional<std::string> labelAtAwake;
  bool targetAtAwake = false;
  // Copies the values at the moment of waking, since reading the fields later could not show when
  // they were set. An empty optional in labelAtAwake means Awake has not run.
  void Awake() override {
    labelAtAwake = label;
    targetAtAwake = static_cast<bool>(target);
  }
};

// Templates from memory, by name.
inline TemplateReader MemoryTemplates(std::map<std::string, std::string> files) {
  // The reader owns the moved map, so it stays usable after the caller's map is gone. An unknown
  // name gives nullopt.
  return [files = std::move(files)](std::string_view name) -> std::optional<TemplateText> {
    auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    // Door gets the path templates/Door.json, though no such file is opened.
    return TemplateText{"templates/" + it->first + ".json", it->second};
  };
}

inline SceneFileOptions WithTemplates(std::map<std::string, std::string> files) {
  SceneFileOptions options;
  options.templates = MemoryTemplates(std::move(files));
  return options;
}

}  // namespace tiptoe::scenetest

namespace tiptoe {

template <>
struct FieldTraits<scenetest::TestSound> {
  static const FieldType& Type() {
    // Built once, on first use, so the returned reference stays valid for later callers.
    static const FieldType t = [] {
      FieldType type = detail::Simple(FieldKind::Asset, "sound");
      type.assetKind = "Sound";
      // The field arrives as an untyped pointer and must point at a TestSound. An unknown name
      // returns false before anything is written, so the old name stays.
      type.setAsset = [](void* field, std::string_view name) {
        if (!scenetest::TestSound::kKnown.contains(name)) return false;
        static_cast<scenetest::TestSound*>(field)->name = std::string(name);
        return true;
      };
      return type;
    }();
    return t;
  }
};

// Marked inline because the body stands in a header that several test sources may include.
inline void scenetest::SceneProbe::Describe(TypeBuilder<SceneProbe>& t) {
  t.Field("flag", &SceneProbe::flag).Field("count", &SceneProbe::count).Field("speed", &SceneProbe::speed).Range(-100, 100);
  t.Field("label", &SceneProbe::label).Field("offset", &SceneProbe::offset).Field("size", &SceneProbe::size);
  t.Field("plane", &SceneProbe::plane).Field("tint", &SceneProbe::tint).Field("mode", &SceneProbe::mode);
  t.Field("target", &SceneProbe::target).Field("hinge", &SceneProbe::hinge).Field("numbers", &SceneProbe::numbers);
  t.Field("waypoints", &SceneProbe::waypoints).Field("difficulty", &SceneProbe::difficulty);
  t.Field("levels", &SceneProbe::levels).Field("sound", &SceneProbe::sound);
}

}  // namespace tiptoe
