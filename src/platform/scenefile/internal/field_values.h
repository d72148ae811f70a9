#pragma once
// Field values from JSON, checked against the field's type (see the format in scene_file.h).

#include <string>
#include <vector>

#include "platform/scenefile/internal/json_reading.h"
#include "platform/scenefile/internal/scene_description.h"

namespace tiptoe::scenefile {

// anchorUp: where relative reference paths start (see FieldValue::anchorUp). Throws SceneFileError.
FieldValue ParseFieldValue(const Json& value, const FieldType& type, Cursor& at, int anchorUp);

// {"field": value, …} for a component of `type` (its own fields and its bases').
void ParseComponentFields(const Json& fields, const TypeInfo& type, std::vector<FieldSetting>& into, Cursor& at,
                          int anchorUp);

// The field of that name of a component type (with bases) or a record, or nullptr.
const FieldInfo* FindRecordField(const FieldType& record, std::string_view name);
// "a, b, c": the names a message lists as the known ones.
std::string ComponentFieldNames(const TypeInfo& type);
std::string RecordFieldNames(const FieldType& record);

// The limits of a transform in a scene file: metres from the origin, and the size of a scale
// component (0 and negative scales aside).
inline constexpr double kMaxCoordinate = 1e5;
inline constexpr double kMinScale = 1e-4, kMaxScale = 1e4;

// [x, y, z]; a position within kMaxCoordinate; a scale (also one number for all three) within
// kMinScale…kMaxScale.
Vector3 ParseVector3(const Json& value, Cursor& at);
Vector3 ParsePosition(const Json& value, Cursor& at);
Vector3 ParseScale(const Json& value, Cursor& at);

}  // namespace tiptoe::scenefile
