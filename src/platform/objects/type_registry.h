#pragma once
// One registry of component types: how to create them, their fields (for scene files) and their
// operations (for buttons, sliders, broadcast messages and delayed calls by name).
//
// A component type describes itself once:
//
//   class Door : public Component {
//    public:
//     static constexpr const char* kTypeName = "Door";
//     static void Describe(TypeBuilder<Door>& type) {
//       type.Field("OpenAngle", &Door::OpenAngle);
//       type.Operation("Open", &Door::Open);
//     }
//   };
//   RegisterTypes<Door, Window>();      // in the folder's Register…Types(): "Door" is known by name
//
// A type is known by name (to scene files, bindings and calls by name) once TypeOf<T>() has run:
// the front ends and test mains register every type at start-up, through RegisterPlatformTypes()
// and RegisterGameTypes(). Registering a type again changes nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/objects/field_type.h"

namespace tiptoe {

class Component;

// The argument an operation is called with: none, or one int, float or text.
using Argument = std::variant<std::monostate, int, float, std::string>;
enum class ArgumentKind { None, Int, Float, String };
ArgumentKind KindOf(const Argument& argument);
std::string_view ArgumentKindName(ArgumentKind kind);

struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::function<void(Component&, const Argument&)> call;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;  // fields and operations of a described base class
  std::function<std::unique_ptr<Component>()> create;  // empty when not default-constructible
  std::function<bool(const Component*)> isInstance;    // true for T and anything derived from it
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

  // Search this type, then its bases.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
};

class TypeRegistry {
 public:
  static void Register(const TypeInfo& type);
  // The type of that name, or nullptr.
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

// Calls the named operation with the argument; false (and an error line) when the type has no
// such operation or it takes another kind of argument.
bool CallOperation(Component& target, std::string_view operation, const Argument& argument = {});

template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Inherit the fields and operations that a base component type describes.
  template <class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& Base() {
    info_.base = &TypeOf<B>();
    return *this;
  }

  template <class Owner, class V>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Field(std::string name, V Owner::*member) {
    info_.fields.push_back(MakeField<Owner, V>(std::move(name), member));
    return *this;
  }
  // Narrows the number range of the field just added (scene files refuse values outside it).
  TypeBuilder& Range(double min, double max) {
    info_.fields.back().range = {min, max};
    return *this;
  }

  // Any member function taking nothing, or one int, float or text; its result is ignored.
  template <class Owner, class R>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Operation(std::string name, R (Owner::*method)()) {
    info_.operations.push_back({std::move(name), ArgumentKind::None,
                                [method](Component& c, const Argument&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <class Owner, class R, class A>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Operation(std::string name, R (Owner::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.operations.push_back({std::move(name), KindFor<Arg>(), [method](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*method)(Convert<Arg>(a));
                                }});
    return *this;
  }

 private:
  template <class Arg>
  static constexpr ArgumentKind KindFor() {
    if constexpr (std::is_same_v<Arg, int>) return ArgumentKind::Int;
    else if constexpr (std::is_same_v<Arg, float>) return ArgumentKind::Float;
    else {
      static_assert(std::is_same_v<Arg, std::string> || std::is_same_v<Arg, std::string_view>,
                    "operation arguments are int, float or text");
      return ArgumentKind::String;
    }
  }
  template <class Arg>
  static Arg Convert(const Argument& a) {
    if constexpr (std::is_same_v<Arg, int>) return std::get<int>(a);
    else if constexpr (std::is_same_v<Arg, float>) return std::get<float>(a);
    else return Arg(std::get<std::string>(a));
  }

  TypeInfo& info_;
};

namespace detail {

std::string DemangledName(const char* mangled);

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };
template <class T>
concept NamedType = requires { T::kTypeName; };

}  // namespace detail

// The registered type of T, built on first use. Types with no Describe get no fields or operations.
template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo* info = [] {
    auto* type = new TypeInfo();  // lives for the whole run, like the registry that points at it
    if constexpr (detail::NamedType<T>) type->name = T::kTypeName;
    else type->name = detail::DemangledName(typeid(T).name());
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      type->create = [] { return std::unique_ptr<Component>(new T()); };
    type->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    // An overridden per-frame hook has the derived class's member-pointer type, not Component's.
    type->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    type->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    type->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    if constexpr (detail::Describable<T>) {
      TypeBuilder<T> builder(*type);
      T::Describe(builder);
    }
    TypeRegistry::Register(*type);
    return type;
  }();
  return *info;
}

// Makes the types known by name now; a type registered before is left as it is.
template <class... T>
void RegisterTypes() {
  (TypeOf<T>(), ...);
}

}  // namespace tiptoe
