#pragma once
// Field values from JSON, checked against the field's type (see the format in scene_file.h).

#include <string>
#include <vector>

#include "platform/scenefile/json_reading.h"
#include "platform/scenefile/scene_description.h"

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

// [x, y, z]; and a scale, which may also be one number for all three.
Vector3 ParseVector3(const Json& value, Cursor& at);
Vector3 ParseScale(const Json& value, Cursor& at);

}  // namespace tiptoe::scenefile
