/*
 * Fills a record in two passes: the first checks each member of the object and queues a write, the
 * second runs the queue. A failure in the first pass therefore leaves the record untouched. Fields
 * the object does not mention keep the values they had.
 */
#include "platform/json/json_record.h"

#include <cmath>
#include <string>
#include <vector>

namespace tiptoe {
namespace {

std::string FieldNames(const std::vector<FieldInfo>& fields) {
  std::string names;
  for (const FieldInfo& f : fields) names += (names.empty() ? "" : ", ") + f.name;
  return names;
}

// Checks one value; on success `apply` stores it once every key has been checked.
Status CheckField(const FieldInfo& field, const Json& value, std::function<void(void*)>& apply) {
  auto expected = [&](const char* what) { return Status::Fail(std::string("expected ") + what + ", got " + DescribeJson(value)); };
  switch (field.type->kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return expected("true or false");
      // The value is captured by copy, so the queued write does not depend on the Json. The cast
      // relies on the address belonging to a field of the kind tested here.
      apply = [v = value.as_bool()](void* at) { *static_cast<bool*>(at) = v; };
      return {};
    case FieldKind::String:
      if (!value.is_string()) return expected("a string");
      apply = [v = value.as_string()](void* at) { *static_cast<std::string*>(at) = v; };
      return {};
    case FieldKind::Int:
    case FieldKind::Float: {
      if (!value.is_number()) return expected("a number");
      const double v = value.as_double();
      // The range is tested before wholeness, so a fraction outside the range is reported as out
      // of range.
      if (!field.range.Contains(v))
        return Status::Fail("the number " + ReadableNumber(v) + " is outside " + field.range.Describe());
      if (field.type->kind == FieldKind::Float) {
        apply = [v](void* at) { *static_cast<float*>(at) = static_cast<float>(v); };
        return {};
      }
      // Wholeness is judged by value and not by how the number was written: 3.0 is accepted as 3,
      // 3.5 is refused.
      if (std::floor(v) != v) return expected("a whole number");
      apply = [v](void* at) { *static_cast<int*>(at) = static_cast<int>(v); };
      return {};
    }
    default: return Status::Fail("a field of type " + field.type->typeName + " can't be read from a record");
  }
}

}  // namespace

Status ReadRecord(const Json& object, const FieldType& recordType, void* record) {
  if (!object.is_object()) return Status::Fail("expected an object, got " + DescribeJson(object));
  // The type passed in must describe a record, since its field list is dereferenced without a
  // test.
  const std::vector<FieldInfo>& fields = *recordType.recordFields;
  std::vector<std::pair<const FieldInfo*, std::function<void(void*)>>> writes;
  for (const auto& [key, value] : object.members()) {
    // The key is escaped as a pointer, so an error in "a/b" begins with "/a~1b: ".
    const std::string at = JsonPointer::Append("", key) + ": ";
    const FieldInfo* field = nullptr;
    for (const FieldInfo& f : fields)
      if (f.name == key) field = &f;
    if (!field)
      return Status::Fail(at + recordType.typeName + " has no field '" + CutForMessage(key) + "' (its fields: " +
                          FieldNames(fields) + ")");
    std::function<void(void*)> apply;
    if (Status checked = CheckField(*field, value, apply); !checked) return Status::Fail(at + checked.error());
    writes.emplace_back(field, std::move(apply));
  }
  // Writes run in member order, so if a key occurs twice the later value stays.
  for (auto& [field, apply] : writes) apply(field->address(record));
  return {};
}

}  // namespace tiptoe
