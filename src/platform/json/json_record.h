#pragma once
// Records (plain structs described with DescribeRecord) read from a JSON object: data assets and
// saved records. Only their simple fields (int, float, bool, text) are read this way.

#include "platform/json/json.h"
#include "platform/log/result.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

// Sets the fields of `record` (of type `recordType`) that `object` names; the others keep their
// values. Refused, with nothing changed and the reason naming the key ("/LevelCompleted: the
// number 1e+30 is outside 0…100000"): a value that is not an object, an unknown key, a value of
// the wrong kind, a number outside the field's range or not whole for an int.
Status ReadRecord(const Json& object, const FieldType& recordType, void* record);

}  // namespace tiptoe
