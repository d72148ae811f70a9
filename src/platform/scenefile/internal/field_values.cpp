/*
 * Turns JSON into typed field values, driven by the field's type description. ParseComponentFields
 * looks up each key, has ParseFieldValue convert the value, checks it against the field's range
 * and stores it with SetField; records do the same for their own fields, and arrays and records
 * recurse. The cursor's path follows the descent, so an error names the file and the exact spot.
 * Object references and asset names are only recorded here, along with where they were written,
 * and not looked up.
 */
#include "platform/scenefile/internal/field_values.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace tiptoe::scenefile {
namespace {

float ReadFloat(const Json& value, Cursor& at, std::string_view expected = "a number") {
  if (!value.is_number()) at.Expected(expected, value);
  const double d = value.get<double>();
  // Checked as a double before narrowing: 1e39 is a valid double but too big for a float.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) at.Fail("the number " + ReadableNumber(d) + " is out of range");
  return static_cast<float>(d);
}

// A number field's value against the field's range; vectors component by component.
void CheckRange(const FieldInfo& field, const FieldValue& value, Cursor& at) {
  auto check = [&](double v) {
    if (!field.range.Contains(v))
      at.Fail("the number " + ReadableNumber(v) + " is outside " + field.name + "'s range " + field.range.Describe());
  };
  switch (field.type->kind) {
    case FieldKind::Int: check(value.integer); break;
    case FieldKind::Float: check(value.number[0]); break;
    case FieldKind::Vector2: for (int i = 0; i < 2; ++i) check(value.number[i]); break;
    case FieldKind::Vector3: for (int i = 0; i < 3; ++i) check(value.number[i]); break;
    case FieldKind::Vector4: for (int i = 0; i < 4; ++i) check(value.number[i]); break;
    // Other kinds, arrays and colours among them, pass without a range check.
    default: break;
  }
}

// Accepts whole numbers in any JSON spelling, so 3 and 3.0 both give 3. Values of the wrong kind
// get "an integer" as the expectation; whole numbers that don't fit an int fall through to the
// range error at the end.
int ReadInt(const Json& value, Cursor& at) {
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto i = value.get<std::int64_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
  } else if (value.is_number_unsigned()) {
    // Compared as unsigned, since a value above the signed 64-bit maximum would turn negative if
    // read as signed.
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(value.get<std::uint64_t>());
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    // 2.5 is reported as not an integer, while 1e10 is whole and goes on to the range error.
    if (std::isfinite(d) && std::floor(d) != d) at.Expected("an integer", value);
  } else {
    at.Expected("an integer", value);
  }
  at.Fail("the number " + ReadableNumber(value.get<double>()) + " is out of range for an integer");
}

// Indexed by the number of components; the first two entries only hold the places of 0 and 1.
constexpr const char* kVectorShapes[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};

// The length must match exactly, and `out` needs room for `count` floats. `count` may be at most
// 4, the last index of kVectorShapes.
void ReadNumbers(const Json& value, std::size_t count, Cursor& at, float* out) {
  const std::string expected = "an array of " + std::to_string(count) + " numbers " + kVectorShapes[count];
  if (!value.is_array() || value.size() != count) at.Expected(expected, value);
  for (std::size_t i = 0; i < count; ++i) {
    // Puts the index on the path while the element is read, so an error points at that element and
    // not at the whole array.
    auto scope = at.path.Index(i);
    out[i] = ReadFloat(value[i], at);
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Tells the caller that the character is not a hex digit, as 0 is a valid result.
  return -1;
}

constexpr const char* kColourShapes = "a colour: [r, g, b], [r, g, b, a] in 0…1, \"#RRGGBB\" or \"#RRGGBBAA\"";

void ReadColour(const Json& value, Cursor& at, float* out) {
  // Opaque unless the value brings its own alpha as a fourth component or a fourth pair of digits.
  out[3] = 1;
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    for (std::size_t i = 1; shaped && i < text.size(); i += 2) {
      const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) at.Expected(kColourShapes, value);
      // The pairs start at 1, 3, 5 and 7, and halving gives components 0 to 3. "#FF8000" becomes
      // 1, 128/255 (about 0.502) and 0, with alpha left at 1.
      out[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!shaped) at.Expected(kColourShapes, value);
    return;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) at.Expected(kColourShapes, value);
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto scope = at.path.Index(i);
    out[i] = ReadFloat(value[i], at);
    if (out[i] < 0 || out[i] > 1) at.Fail("colour components are 0…1, got " + value[i].dump());
  }
}

std::string EnumChoices(const FieldType& type) {
  std::string names = "one of ";
  for (std::size_t i = 0; i < type.enumNames.size(); ++i) names += (i ? ", " : "") + std::string(type.enumNames[i].name);
  return names;
}

// Only the exact, case-sensitive name is accepted; a number is refused even if it equals an
// enumerator's value.
void ReadEnum(const Json& value, const FieldType& type, Cursor& at, FieldValue& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    for (const EnumName& e : type.enumNames)
      if (e.name == text) {
        out.integer = e.value;
        return;
      }
  }
  at.Expected(EnumChoices(type), value);
}

void ReadReference(const Json& value, const FieldType& type, Cursor& at, int anchorUp, FieldValue& out) {
  // Has to come first, because the message for a wrong value below calls type.component().
  if (type.kind == FieldKind::ComponentRef && !type.component)
    at.Fail("this component reference names no component type");
  if (value.is_null()) {
    // An explicit null is a value of its own, kept apart from a path by this flag.
    out.isNull = true;
    return;
  }
  if (!value.is_string()) {
    at.Expected(type.kind == FieldKind::ObjectRef
                    ? std::string("an object path or null")
                    : "the path of an object with a " + type.component()->name + " component, or null",
                value);
  }
  out.text = value.get<std::string>();
  out.anchorUp = anchorUp;
  // Keeps the place it was written, so that a problem with the path can still be traced to it
  // after parsing.
  out.origin = {at.file, at.path.str()};
}

std::string ListNames(const std::vector<FieldInfo>& fields, std::string names = {}) {
  // Appends to the names passed in, which lets ComponentFieldNames chain the lists of several
  // types with commas in the right places.
  for (const FieldInfo& f : fields) names += (names.empty() ? "" : ", ") + f.name;
  return names;
}

}  // namespace

// Keeps one setting per field: a later value replaces the earlier one in its old position, and a
// new field goes to the end. Fields are matched by the address of their FieldInfo, so callers must
// pass the type's own entry, not a copy.
void SetField(std::vector<FieldSetting>& settings, const FieldInfo* field, FieldValue value) {
  for (FieldSetting& s : settings)
    if (s.field == field) {
      s.value = std::move(value);
      return;
    }
  settings.push_back({field, std::move(value)});
}

// The record must have its field list set, as it is dereferenced unchecked. The result points into
// that list.
const FieldInfo* FindRecordField(const FieldType& record, std::string_view name) {
  for (const FieldInfo& f : *record.recordFields)
    if (f.name == name) return &f;
  return nullptr;
}

std::string ComponentFieldNames(const TypeInfo& type) {
  std::string names;
  // Lists the type's own fields first, then those of each base up the chain.
  for (const TypeInfo* t = &type; t; t = t->base) names = ListNames(t->fields, names);
  return names.empty() ? "none" : names;
}

std::string RecordFieldNames(const FieldType& record) {
  std::string names = ListNames(*record.recordFields);
  return names.empty() ? "none" : names;
}

FieldValue ParseFieldValue(const Json& value, const FieldType& type, Cursor& at, int anchorUp) {
  FieldValue out;
  // Only a pointer is kept, so the type description must outlive the value.
  out.type = &type;
  switch (type.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) at.Expected("true or false", value);
      out.boolean = value.get<bool>();
      break;
    case FieldKind::Int: out.integer = ReadInt(value, at); break;
    case FieldKind::Float: out.number[0] = ReadFloat(value, at); break;
    case FieldKind::String:
      if (!value.is_string()) at.Expected("a string", value);
      out.text = value.get<std::string>();
      break;
    case FieldKind::Vector2: ReadNumbers(value, 2, at, out.number); break;
    case FieldKind::Vector3: ReadNumbers(value, 3, at, out.number); break;
    case FieldKind::Vector4: ReadNumbers(value, 4, at, out.number); break;
    case FieldKind::Color: ReadColour(value, at, out.number); break;
    case FieldKind::Enum: ReadEnum(value, type, at, out); break;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: ReadReference(value, type, at, anchorUp, out); break;
    case FieldKind::Asset:
      if (!value.is_string()) at.Expected("the name of " + (type.assetKind.empty() ? "an asset" : "a " + type.assetKind), value);
      if (!type.setAsset) at.Fail("this asset field can't be set from a scene file");
      out.text = value.get<std::string>();
      out.origin = {at.file, at.path.str()};
      break;
    case FieldKind::Array:
      if (!value.is_array()) at.Expected("an array", value);
      out.items.reserve(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = at.path.Index(i);
        // Elements share the array's anchorUp, so relative paths inside it start from the same
        // object as paths outside.
        out.items.push_back(ParseFieldValue(value[i], *type.element, at, anchorUp));
      }
      break;
    case FieldKind::Record:
      if (!value.is_object()) at.Expected("an object with the fields of " + type.typeName, value);
      for (const auto& [key, fieldValue] : value.items()) {
        auto scope = at.path.Key(key);
        const FieldInfo* field = FindRecordField(type, key);
        if (!field) at.Fail(type.typeName + " has no field '" + key + "' (its fields: " + RecordFieldNames(type) + ")");
        FieldValue parsed = ParseFieldValue(fieldValue, *field->type, at, anchorUp);
        // The range belongs to the field and not to its type, so it can only be checked here,
        // where the field is known.
        CheckRange(*field, parsed, at);
        SetField(out.fields, field, std::move(parsed));
      }
      break;
  }
  return out;
}

// `into` may already hold settings, and a field named again here overrides the one in it. Fields
// not named are left as they were. An error partway through leaves the fields read so far in
// `into`.
void ParseComponentFields(const Json& fields, const TypeInfo& type, std::vector<FieldSetting>& into, Cursor& at,
                          int anchorUp) {
  if (!fields.is_object()) at.Expected("an object of " + type.name + " fields", fields);
  for (const auto& [key, value] : fields.items()) {
    auto scope = at.path.Key(key);
    const FieldInfo* field = type.FindField(key);
    if (!field) at.Fail(type.name + " has no field '" + key + "' (its fields: " + ComponentFieldNames(type) + ")");
    FieldValue parsed = ParseFieldValue(value, *field->type, at, anchorUp);
    CheckRange(*field, parsed, at);
    SetField(into, field, std::move(parsed));
  }
}

Vector3 ParseVector3(const Json& value, Cursor& at) {
  float n[3];
  ReadNumbers(value, 3, at, n);
  return {n[0], n[1], n[2]};
}

// Reads a vector and also holds each coordinate to the world's limits, both ends included.
Vector3 ParsePosition(const Json& value, Cursor& at) {
  const Vector3 p = ParseVector3(value, at);
  for (float c : {p.x, p.y, p.z})
    if (std::fabs(c) > kMaxCoordinate)
      at.Fail("the coordinate " + ReadableNumber(c) + " is outside the world's range " +
              NumberRange{-kMaxCoordinate, kMaxCoordinate}.Describe());
  return p;
}

Vector3 ParseScale(const Json& value, Cursor& at) {
  Vector3 scale;
  if (value.is_number()) {
    const float s = ReadFloat(value, at);
    // One number scales all axes alike: 2 gives (2, 2, 2).
    scale = {s, s, s};
  } else {
    // Checked here so that the message offers both forms; ParseVector3 would mention only the
    // array.
    if (!value.is_array()) at.Expected("a number or an array of 3 numbers [x, y, z]", value);
    scale = ParseVector3(value, at);
  }
  // Physics and the navmesh bake cannot work with objects of atomic or astronomic size; 0 (a
  // flattened or hidden object) and mirroring (negative) are fine.
  for (float c : {scale.x, scale.y, scale.z})
    if (c != 0 && (std::fabs(c) < kMinScale || std::fabs(c) > kMaxScale))
      at.Fail("the scale " + ReadableNumber(c) + " is outside " + NumberRange{kMinScale, kMaxScale}.Describe() +
              " (or 0, or the same negated)");
  return scale;
}

}  // namespace tiptoe::scenefile
