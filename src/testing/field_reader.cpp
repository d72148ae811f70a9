/*
 * Turns a script's "COMPONENT.FIELD" into text and compares such text with what the script
 * expects. ReadGameField cuts off an optional object prefix, splits the rest at the dot, finds the
 * component, and then tries `enabled`, the run-time readers and the described fields, in that
 * order. GameData leaves that path early because it is a record, not a component. Values become
 * text here, so FieldValueMatches needs only two strings. A failed lookup returns ok = false with
 * a message that names the missing part.
 */
#include "testing/field_reader.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "level/timer_script.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"
#include "platform/objects/type_registry.h"
#include "testing/object_lookup.h"
#include "testing/script_tokens.h"

namespace tiptoe {
namespace {

// %g keeps six significant digits and drops trailing zeros: 3.0 reads "3", 0.5 reads "0.5", and
// 1234567 reads "1.23457e+06".
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// A component reads as the path of its game object, so a reference to a component and one to its
// object give the same text.
std::string ObjectName(const Object* object) {
  if (!object) return "none";
  if (auto* go = dynamic_cast<const GameObject*>(object)) return go->Path();
  if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject()->Path();
  return "?";
}

// `at` must point to a value of the kind that `type` describes, because the casts from void* are
// unchecked.
std::string Format(const FieldType& type, const void* at) {
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(at) ? "true" : "false";
    case FieldKind::Int: return std::to_string(*static_cast<const int*>(at));
    case FieldKind::Float: return Number(*static_cast<const float*>(at));
    case FieldKind::String: return *static_cast<const std::string*>(at);
    case FieldKind::Vector2: {
      auto v = *static_cast<const Vector2*>(at);
      return "(" + Number(v.x) + ", " + Number(v.y) + ")";
    }
    case FieldKind::Vector3: {
      auto v = *static_cast<const Vector3*>(at);
      return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
    }
    case FieldKind::Vector4: {
      auto v = *static_cast<const Vector4*>(at);
      return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ", " + Number(v.w) + ")";
    }
    case FieldKind::Color: {
      auto c = *static_cast<const Color*>(at);
      return "(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
    }
    // A value without a listed name reads as its number, so an unexpected enum value still shows
    // up in the result.
    case FieldKind::Enum: {
      const int value = type.getEnum(at);
      for (const EnumName& e : type.enumNames)
        if (e.value == value) return std::string(e.name);
      return std::to_string(value);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return ObjectName(static_cast<const RefBase*>(at)->GetObject());
    // Arrays give only their length and, below, assets and records only their type name, so a
    // script cannot compare their contents through this reader.
    case FieldKind::Array: return std::to_string(type.array.size(at)) + " entries";
    case FieldKind::Asset:
    case FieldKind::Record: return "(" + type.typeName + ")";
  }
  return "?";
}

// Run-time state that scene files do not set, so the types do not describe it.
using StateReader = std::function<std::string(Component&)>;
// Each reader casts unchecked to the type its key names. That holds because ReadGameField finds
// the component by the same type name before it looks here. A new entry must keep key and cast in
// step. std::less<> lets a string_view be looked up without building a string.
const std::map<std::string, StateReader, std::less<>>& StateReaders() {
  static const std::map<std::string, StateReader, std::less<>> readers = {
      {"TimerScript.timeLeft", [](Component& c) { return Number(static_cast<TimerScript&>(c).timeLeft); }},
      {"TimerScript.clock", [](Component& c) { return std::string(static_cast<TimerScript&>(c).clock ? "true" : "false"); }},
      {"TimerScript.LevelCompleteOrFailed",
       [](Component& c) { return std::string(static_cast<TimerScript&>(c).LevelCompleteOrFailed ? "true" : "false"); }},
      {"GameManager.SelectedLevel", [](Component& c) { return std::to_string(static_cast<GameManager&>(c).SelectedLevel); }},
  };
  return readers;
}

// Returns at the first active match, and remembers the first inactive one in case the loop finds
// no active one. Components being destroyed are skipped; null means that no live one exists.
Component* FirstOfType(const TypeInfo& type) {
  Component* inactive = nullptr;
  for (Component* c : AllComponentsInCreationOrder()) {
    if (c->IsDestroying() || !type.isInstance(c)) continue;
    if (c->isActiveAndEnabled()) return c;
    if (!inactive) inactive = c;
  }
  return inactive;
}

// Sorting pairs orders by edit distance first and by name on a tie, so the same typo gives the
// same suggestions, at most four.
std::string NearestTypes(std::string_view name) {
  std::vector<std::pair<std::size_t, std::string>> scored;
  for (const TypeInfo* t : TypeRegistry::All()) scored.emplace_back(EditDistance(name, t->name), t->name);
  // GameData is added by hand because ReadGameField accepts it without asking the registry.
  scored.emplace_back(EditDistance(name, "GameData"), "GameData");
  std::sort(scored.begin(), scored.end());
  std::string out;
  for (std::size_t i = 0; i < scored.size() && i < 4; ++i) out += (i ? ", " : "") + scored[i].second;
  return out;
}

std::string FieldNames(const std::vector<FieldInfo>& fields) {
  std::string out;
  for (const FieldInfo& f : fields) out += (out.empty() ? "" : ", ") + f.name;
  return out;
}

FieldReading ReadGameData(std::string_view field) {
  GameData* data = GameDataAssets::Find(GameData::kRecordName);
  if (!data) return {false, {}, "there is no progress record GameData in this run"};
  const auto& fields = *FieldTraits<GameData>::Type().recordFields;
  for (const FieldInfo& f : fields)
    if (f.name == field) return {true, Format(*f.type, f.address(data)), {}};
  return {false, {}, "GameData has no field '" + std::string(field) + "' (it has " + FieldNames(fields) + ")"};
}

}  // namespace

FieldReading ReadGameField(std::string_view name) {
  GameObject* on = nullptr;
  if (const auto colon = name.find(':'); colon != std::string_view::npos) {
    LookupResult found = LookUpObject(name.substr(0, colon));
    if (!found.object) return {false, {}, found.error};
    on = found.object;
    // From here on `name` has no object prefix: "Levels/Level4:Button.enabled" leaves
    // "Button.enabled". The run-time readers are looked up by this shortened name.
    name = name.substr(colon + 1);
  }
  const auto dot = name.find('.');
  // Refuses a missing dot, an empty component (".x") and an empty field ("Button."), so both parts
  // below are non-empty.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
    return {false, {}, "expected COMPONENT.FIELD, found '" + std::string(name) + "'"};
  const std::string_view typeName = name.substr(0, dot), field = name.substr(dot + 1);
  if (typeName == "GameData") return ReadGameData(field);

  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return {false, {}, "no component type '" + std::string(typeName) + "' (nearest: " + NearestTypes(typeName) + ")"};
  Component* component = on ? on->GetComponent(*type) : FirstOfType(*type);
  if (!component)
    return {false, {}, "no " + std::string(typeName) + (on ? " on '" + on->Path() + "'" : std::string(" in the loaded scenes"))};
  // Answered before the described fields, so it works for component types that do not describe it.
  if (field == "enabled") return {true, component->enabled() ? "true" : "false", {}};
  if (auto reader = StateReaders().find(name); reader != StateReaders().end()) return {true, reader->second(*component), {}};
  if (const FieldInfo* info = type->FindField(field))
    return {true, Format(*info->type, info->address(static_cast<void*>(component))), {}};
  return {false, {}, std::string(typeName) + " has no field '" + std::string(field) + "' (it has " + FieldNames(type->fields) + ")"};
}

bool FieldValueMatches(std::string_view found, std::string_view expected) {
  auto a = ParseNumber(found), b = ParseNumber(expected);
  // The larger of the two tolerances applies, and they meet at a magnitude of 10. At 5 the margin
  // is 0.01, so 5.009 matches 5; at 1000 it is about 1, so 1000.9 matches 1000.
  if (a && b) return std::fabs(*a - *b) <= std::max(0.01, 0.001 * std::max(std::fabs(*a), std::fabs(*b)));
  return found == expected;
}

}  // namespace tiptoe
