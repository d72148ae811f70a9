#pragma once
// A scene as read from its file and templates, checked but not yet built: plain data the builder
// turns into objects. Nothing here touches the world.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/objects/field_type.h"
#include "platform/objects/type_registry.h"
#include "platform/scenefile/scene_file.h"

namespace tiptoe::scenefile {

// Where a value was written, kept for values whose errors show only later (references, assets).
struct Origin {
  int file = 0;
  std::string pointer;
};

struct FieldSetting;

struct FieldValue {
  const FieldType* type = nullptr;
  bool boolean = false;
  int integer = 0;          // Int; Enum: the value
  float number[4] = {};     // Float: [0]; vectors; colours as r, g, b, a
  std::string text;         // String; Asset: its name; references: the path
  bool isNull = false;      // a reference written as null: the empty reference
  int anchorUp = -1;        // references: parents up from the owning object to the path's start; -1: scene root
  int target = -1;          // references: the flattened object named, once resolved
  Origin origin;            // references and assets
  std::vector<FieldValue> items;      // Array
  std::vector<FieldSetting> fields;   // Record: the fields given, in order
};

struct FieldSetting {
  const FieldInfo* field = nullptr;
  FieldValue value;
};

// Sets (or replaces) one field's value in a list of settings.
void SetField(std::vector<FieldSetting>& settings, const FieldInfo* field, FieldValue value);

struct ComponentDesc {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldSetting> fields;
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};  // Euler degrees
  Vector3 scale{1, 1, 1};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
};

struct SceneDescription {
  std::string name;
  std::vector<std::string> files;  // names of the files read, for Origin::file
  LayerTable layers;               // defaults plus every table the scene's files declare
  std::vector<ObjectDesc> roots;
  std::size_t objectCount = 0;

  std::string Where(const Origin& origin, std::string_view what) const;
};

// An object of the description in build order: parents before children, siblings in order.
struct FlatObject {
  ObjectDesc* desc = nullptr;
  int parent = -1;
  std::string path;  // "House/Kitchen/Door1"
};

}  // namespace tiptoe::scenefile
