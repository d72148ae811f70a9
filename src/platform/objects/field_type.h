#pragma once
// What a component field holds, described well enough for a scene file to fill it: its kind,
// for references the type they point at, for arrays their element, for records their fields.
//
// FieldTraits<V> gives the description of a C++ type V. The runtime covers numbers, bools, text,
// vectors, colours, enums (with EnumNames), object and component references, arrays and plain
// records (types with a static DescribeRecord); other modules add their asset types.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/types.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class GameObject;
class Component;
struct TypeInfo;
struct FieldInfo;
template <class T>
const TypeInfo& TypeOf();

// The kinds are named as the field types they stand for, which -Wshadow would take for a mistake.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class FieldKind {
  Bool, Int, Float, String, Vector2, Vector3, Vector4, Color,
  Enum,           // a name from FieldType::enumNames
  ObjectRef,      // Ref<GameObject>, by object path
  ComponentRef,   // Ref<T>, by object path; the component of type FieldType::component there
  Asset,          // a named asset (clip, sprite…) of kind FieldType::assetKind
  Array,          // std::vector of FieldType::element
  Record,         // a plain struct with FieldType::recordFields
};
#pragma GCC diagnostic pop

std::string_view FieldKindName(FieldKind kind);

struct EnumName {
  std::string_view name;
  int value;
};

struct ArrayOps {
  std::size_t (*size)(const void* vector);
  void (*resize)(void* vector, std::size_t size);
  void* (*at)(void* vector, std::size_t index);
};

struct FieldType {
  FieldKind kind = FieldKind::Int;
  std::string typeName;                       // for messages: "int", "Image", "LevelSetting"…
  std::span<const EnumName> enumNames;        // Enum
  std::function<void(void*, int)> setEnum;    // Enum: stores a value into the field
  std::function<int(const void*)> getEnum;    // Enum
  const TypeInfo* (*component)() = nullptr;   // ComponentRef
  std::string assetKind;                      // Asset: "AudioClip", "Sprite"…
  // Asset: stores the named asset into the field; false when no asset of that name exists.
  std::function<bool(void* field, std::string_view name)> setAsset;
  const FieldType* element = nullptr;         // Array
  ArrayOps array{};                           // Array
  const std::vector<FieldInfo>* recordFields = nullptr;  // Record
};

// The values a number field accepts (ints and floats; for vectors, each component), both ends
// included. Every field has one: by default a float must be finite and within ±1e9, an int within
// its type; Range() narrows it.
struct NumberRange {
  double min = -1e9, max = 1e9;
  bool Contains(double value) const { return value >= min && value <= max; }  // false for NaN
  std::string Describe() const;  // "0…100", readable however large
};

struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  // The field inside its owner (a component, or a record for record fields).
  std::function<void*(void* owner)> address;
  NumberRange range;
};

template <class V, class Enable = void>
struct FieldTraits;  // a field of an undescribed type fails here, at registration

// An enum names its values with a specialisation:
//   template <> struct EnumNames<State> { static constexpr EnumName values[] = {{"Patrolling", 0}, …}; };
template <class E>
struct EnumNames;

// A plain record describes its fields:  static void DescribeRecord(RecordBuilder<LevelSetting>&);
template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
  template <class V>
  RecordBuilder& Field(std::string name, V R::*member) {
    fields_.push_back({std::move(name), &FieldTraits<V>::Type(), [member](void* owner) -> void* {
                         return &(static_cast<R*>(owner)->*member);
                       }, {}});
    if (fields_.back().type->kind == FieldKind::Int) fields_.back().range = {-2147483648.0, 2147483647.0};
    return *this;
  }
  // Narrows the number range of the field just added.
  RecordBuilder& Range(double min, double max) {
    fields_.back().range = {min, max};
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
};

template <class Owner, class V>
FieldInfo MakeField(std::string name, V Owner::*member) {
  FieldInfo field{std::move(name), &FieldTraits<V>::Type(),
                  [member](void* owner) -> void* { return &(static_cast<Owner*>(static_cast<Component*>(owner))->*member); },
                  {}};
  if (field.type->kind == FieldKind::Int) field.range = {-2147483648.0, 2147483647.0};
  return field;
}

namespace detail {
inline FieldType Simple(FieldKind kind, std::string name) {
  FieldType t;
  t.kind = kind;
  t.typeName = std::move(name);
  return t;
}
}  // namespace detail

#define TIPTOE_SIMPLE_FIELD(CppType, Kind, Name)            \
  template <>                                               \
  struct FieldTraits<CppType> {                             \
    static const FieldType& Type() {                        \
      static const FieldType t = detail::Simple(Kind, Name); \
      return t;                                             \
    }                                                       \
  }

TIPTOE_SIMPLE_FIELD(bool, FieldKind::Bool, "bool");
TIPTOE_SIMPLE_FIELD(int, FieldKind::Int, "int");
TIPTOE_SIMPLE_FIELD(float, FieldKind::Float, "float");
TIPTOE_SIMPLE_FIELD(std::string, FieldKind::String, "text");
TIPTOE_SIMPLE_FIELD(Vector2, FieldKind::Vector2, "vector2");
TIPTOE_SIMPLE_FIELD(Vector3, FieldKind::Vector3, "vector3");
TIPTOE_SIMPLE_FIELD(Vector4, FieldKind::Vector4, "vector4");
TIPTOE_SIMPLE_FIELD(Color, FieldKind::Color, "colour");

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const FieldType& Type() {
    static const FieldType t = [] {
      FieldType type = detail::Simple(FieldKind::Enum, "enum");
      type.enumNames = std::span<const EnumName>(EnumNames<E>::values);
      type.setEnum = [](void* field, int value) { *static_cast<E*>(field) = static_cast<E>(value); };
      type.getEnum = [](const void* field) { return static_cast<int>(*static_cast<const E*>(field)); };
      return type;
    }();
    return t;
  }
};

template <>
struct FieldTraits<Ref<GameObject>> {
  static const FieldType& Type() {
    static const FieldType t = detail::Simple(FieldKind::ObjectRef, "object reference");
    return t;
  }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
  static const FieldType& Type() {
    static const FieldType t = [] {
      FieldType type = detail::Simple(FieldKind::ComponentRef, "component reference");
      type.component = [] { return &TypeOf<T>(); };
      return type;
    }();
    return t;
  }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static const FieldType& Type() {
    static const FieldType t = [] {
      FieldType type = detail::Simple(FieldKind::Array, "array");
      type.element = &FieldTraits<V>::Type();
      type.array.size = [](const void* v) { return static_cast<const std::vector<V>*>(v)->size(); };
      type.array.resize = [](void* v, std::size_t n) { static_cast<std::vector<V>*>(v)->resize(n); };
      type.array.at = [](void* v, std::size_t i) -> void* { return &(*static_cast<std::vector<V>*>(v))[i]; };
      return type;
    }();
    return t;
  }
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) { R::DescribeRecord(b); };

template <DescribedRecord R>
struct FieldTraits<R> {
  static const FieldType& Type() {
    static const std::vector<FieldInfo> fields = [] {
      std::vector<FieldInfo> f;
      RecordBuilder<R> builder(f);
      R::DescribeRecord(builder);
      return f;
    }();
    static const FieldType t = [] {
      FieldType type = detail::Simple(FieldKind::Record, R::kRecordName);
      type.recordFields = &fields;
      return type;
    }();
    return t;
  }
};

}  // namespace tiptoe
