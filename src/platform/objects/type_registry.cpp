/*
 * Keeps the table of component types by name, looks up their fields and operations, and calls an
 * operation on a component once its argument kind matches. Lookups start at the type itself and
 * climb through its bases. Failed calls and name clashes are logged and not thrown, so callers of
 * CallOperation must read its result.
 */
#include "platform/objects/type_registry.h"


#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "platform/json/json.h"
#include "platform/log/debug_log.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// Built on first use, so types can register during static initialization in whatever order.
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}

}  // namespace

// The cast holds only while the enumerators stand in the same order as the alternatives of
// Argument.
ArgumentKind KindOf(const Argument& argument) { return static_cast<ArgumentKind>(argument.index()); }

std::string_view ArgumentKindName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None: return "no argument";
    case ArgumentKind::Int: return "an int";
    case ArgumentKind::Float: return "a float";
    case ArgumentKind::String: return "a text";
  }
  return "no argument";
}

std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "text";
    case FieldKind::Vector2: return "vector2";
    case FieldKind::Vector3: return "vector3";
    case FieldKind::Vector4: return "vector4";
    case FieldKind::Color: return "colour";
    case FieldKind::Enum: return "enum";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::Asset: return "asset";
    case FieldKind::Array: return "array";
    case FieldKind::Record: return "record";
  }
  return "?";
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  // The nearest type wins: a field here hides one of the same name in a base.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OperationInfo& op : t->operations)
      if (op.name == operationName) return &op;
  return nullptr;
}

void TypeRegistry::Register(const TypeInfo& type) {
  // Only the pointer is stored, so the TypeInfo must outlive the registry's use. Registering the
  // same one again is silent.
  auto [it, inserted] = Types().emplace(type.name, &type);
  if (!inserted && it->second != &type)
    Debug::LogError("Two component types are registered as '" + type.name + "'; the first one is kept");
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  // The map is sorted, so the list comes out in name order, not in order of registration.
  for (auto& [name, type] : Types()) all.push_back(type);
  return all;
}

bool CallOperation(Component& target, std::string_view operation, const Argument& argument) {
  const OperationInfo* op = target.Type().FindOperation(operation);
  if (!op) {
    Debug::LogError(target.Type().name + " on '" + target.gameObject()->Path() + "' has no operation '" +
                    std::string(operation) + "'");
    return false;
  }
  // Kinds must match exactly, with no conversion: an int sent to an operation that takes a float
  // is refused.
  if (op->argument != KindOf(argument)) {
    Debug::LogError(target.Type().name + "." + op->name + " takes " + std::string(ArgumentKindName(op->argument)) +
                    ", not " + std::string(ArgumentKindName(KindOf(argument))));
    return false;
  }
  op->call(target, argument);
  return true;
}

namespace detail {

// Turns a compiler type name into the short one, so tiptoe::Door becomes Door. Template names keep
// their namespaces, as the last "::" could lie inside the angle brackets. If demangling fails, the
// mangled name is used in its place.
std::string DemangledName(const char* mangled) {
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  // __cxa_demangle allocates with malloc, so the buffer is ours to free; free accepts the null of
  // a failure.
  std::free(plain);
  // Drop namespaces: types are known by their own names, as in scene files.
  if (auto colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos)
    name = name.substr(colon + 2);
  return name;
}

}  // namespace detail
}  // namespace tiptoe

namespace tiptoe {

std::string NumberRange::Describe() const { return ReadableNumber(min) + "…" + ReadableNumber(max); }

}  // namespace tiptoe
