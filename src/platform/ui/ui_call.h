#pragma once
// An operation bound to a UI event in the editor: "on click, call PlayButtonClick on the
// MainMenuHandler of object Managers/Menu". Calls are resolved by name through the type registry
// when the event fires, so they survive scene loading and survive their target's other changes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/field_type.h"
#include "platform/objects/handle.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

class GameObject;

// What the operation is called with: nothing, the binding's own int/float/text, or the event's
// value (a slider's new value, an input field's text; nothing for a button).
enum class UiCallArgument { None, Int, Float, String, EventValue };

template <>
struct EnumNames<UiCallArgument> {
  static constexpr EnumName values[] = {{"None", 0}, {"Int", 1}, {"Float", 2}, {"String", 3}, {"EventValue", 4}};
};

struct UiCall {
  static constexpr const char* kRecordName = "UiCall";
  static void DescribeRecord(RecordBuilder<UiCall>& r) {
    r.Field("target", &UiCall::target)
        .Field("component", &UiCall::component)
        .Field("operation", &UiCall::operation)
        .Field("argument", &UiCall::argument)
        .Field("intArgument", &UiCall::intArgument)
        .Field("floatArgument", &UiCall::floatArgument)
        .Field("stringArgument", &UiCall::stringArgument);
  }

  Ref<GameObject> target;
  std::string component;  // registered type name, e.g. "MainMenuHandler"
  std::string operation;  // e.g. "PlayButtonClick"
  UiCallArgument argument = UiCallArgument::None;
  int intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;

  // The argument this binding passes, given the event's value.
  Argument Resolve(const Argument& eventValue) const;
};

// Calls each binding in order with the event's value. A binding whose target is gone, whose
// object lacks the component, or whose operation is missing or takes another argument logs an
// error naming `eventName` and is skipped. Returns how many calls ran.
int InvokeUiCalls(const std::vector<UiCall>& calls, const Argument& eventValue, std::string_view eventName);

}  // namespace tiptoe
